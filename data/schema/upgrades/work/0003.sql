-- Version 3: what a site manager keeps of each piece of equipment, and its periodic checks.

-- Kinds of periodic check of Allegato VII D.Lgs. 81/2008 (art. 71 c. 11; DM 11/04/2011) with the
-- interval between two checks in months. Users add their own kinds as plain rows.
CREATE TABLE VERIFICHE_TIPI (
    ID    INTEGER PRIMARY KEY AUTOINCREMENT,
    NOME  TEXT COLLATE NOCASE UNIQUE,
    MESI  INTEGER,
    FONTE TEXT
);

INSERT INTO VERIFICHE_TIPI (NOME, MESI, FONTE) VALUES
('Piattaforme di lavoro mobili elevabili (PLE) ad azionamento motorizzato', 12,
 'D.Lgs. 81/2008 Allegato VII: ponti mobili sviluppabili su carro ad azionamento motorizzato, verifica annuale'),
('Scale aeree ad inclinazione variabile', 12,
 'D.Lgs. 81/2008 Allegato VII: scale aeree ad inclinazione variabile, verifica annuale'),
('Ponti mobili sviluppabili su carro a sviluppo verticale azionati a mano', 24,
 'D.Lgs. 81/2008 Allegato VII: ponti mobili sviluppabili su carro a sviluppo verticale e azionati a mano, verifica biennale'),
('Ponti sospesi e relativi argani', 24,
 'D.Lgs. 81/2008 Allegato VII: ponti sospesi e relativi argani, verifica biennale'),
('Gru mobili e gru su autocarro (sollevamento materiali oltre 200 kg, costruzioni)', 12,
 'D.Lgs. 81/2008 Allegato VII: apparecchi di sollevamento materiali di portata superiore a 200 kg, mobili o trasferibili, nei settori costruzioni, siderurgico, portuale ed estrattivo, verifica annuale'),
('Gru a torre, argani e paranchi fissi in servizio da oltre 10 anni (costruzioni)', 12,
 'D.Lgs. 81/2008 Allegato VII: apparecchi di sollevamento materiali di portata superiore a 200 kg, fissi, nei settori costruzioni, siderurgico, portuale ed estrattivo, con anno di fabbricazione antecedente 10 anni, verifica annuale'),
('Carrelli semoventi a braccio telescopico', 12,
 'D.Lgs. 81/2008 Allegato VII: carrelli semoventi a braccio telescopico, verifica annuale'),
('Ascensori e montacarichi da cantiere', 12,
 'D.Lgs. 81/2008 Allegato VII: ascensori e montacarichi da cantiere con cabina/piattaforma guidata verticalmente, verifica annuale');

-- What the registry keeps beyond kind, make, model and typology: serial number, year of
-- manufacture, CE marking (-1 yes, 0 no, Null not stated), the matricola INAIL gives at the
-- putting into service, the operator qualification it requires (a CORSI_TIPI row, art. 73 c. 5),
-- the kind of periodic check (a VERIFICHE_TIPI row) with the date of the last one, and the
-- declared noise (dB(A)) and vibration (m/s2, hand-arm or whole-body) for the assessments.
ALTER TABLE ATTREZZATURE ADD COLUMN NUMERO_SERIE TEXT COLLATE NOCASE;
ALTER TABLE ATTREZZATURE ADD COLUMN ANNO INTEGER;
ALTER TABLE ATTREZZATURE ADD COLUMN MARCATURA_CE INTEGER;
ALTER TABLE ATTREZZATURE ADD COLUMN MATRICOLA_INAIL TEXT COLLATE NOCASE;
ALTER TABLE ATTREZZATURE ADD COLUMN ID_CORSO_TIPO INTEGER;
ALTER TABLE ATTREZZATURE ADD COLUMN ID_VERIFICA_TIPO INTEGER;
ALTER TABLE ATTREZZATURE ADD COLUMN DATA_VERIFICA TEXT;
ALTER TABLE ATTREZZATURE ADD COLUMN RUMORE_DBA REAL;
ALTER TABLE ATTREZZATURE ADD COLUMN VIBRAZIONI_MS2 REAL;
ALTER TABLE ATTREZZATURE ADD COLUMN VIBRAZIONI_TIPO TEXT COLLATE NOCASE;

CREATE INDEX idx_POS_ATTREZZATURE_id_a ON POS_ATTREZZATURE (id_a);
