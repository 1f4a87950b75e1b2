-- Version 8: the two emergency squads of a POS are called by their right name, "Addetti Squadra
-- Gestione Emergenze Antincendio" and "Addetti Squadra Gestione Emergenze Pronto Soccorso"
-- (earlier versions stored "Energenze").
UPDATE POS_ADDETTI SET Cod_I = 'Addetti Squadra Gestione Emergenze Antincendio'
    WHERE Cod_I = 'Addetti Squadra Gestione Energenze Antincendio';
UPDATE POS_ADDETTI SET Cod_I = 'Addetti Squadra Gestione Emergenze Pronto Soccorso'
    WHERE Cod_I = 'Addetti Squadra Gestione Energenze Pronto Soccorso';
