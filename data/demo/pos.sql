-- The two demonstration POS, after store::DemoData has created them as the POS window does
-- (work rows, special risks, default cards, mandatory attachments) and listed them in the
-- temporary table demo_pos (n, idpos). Everything here is chosen from the registries and the
-- shipped catalogues by name.

-- Site staff with their job roles (the labourer D012 is on neither site).
INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q)
SELECT D.idpos, W.CODICE_PERS, Q.QUALIFICA
FROM demo_pos D
INNER JOIN (
    SELECT 1 AS n, 'D001' AS MATRICOLA UNION ALL SELECT 1, 'D002' UNION ALL SELECT 1, 'D003'
    UNION ALL SELECT 1, 'D006' UNION ALL SELECT 1, 'D008' UNION ALL SELECT 1, 'D009' UNION ALL SELECT 1, 'D011'
    UNION ALL SELECT 1, 'D013'
    UNION ALL SELECT 2, 'D001' UNION ALL SELECT 2, 'D003' UNION ALL SELECT 2, 'D004' UNION ALL SELECT 2, 'D005'
    UNION ALL SELECT 2, 'D007' UNION ALL SELECT 2, 'D010' UNION ALL SELECT 2, 'D014'
    UNION ALL SELECT 2, 'D015'
) S ON S.n = D.n
INNER JOIN ANAPERSONALE W ON W.MATRICOLA = S.MATRICOLA
INNER JOIN QUALIFICA Q ON Q.ID_Q = W.ID_Q
ORDER BY D.n, S.MATRICOLA;

-- Emergency teams and the prevention service.
INSERT INTO POS_ADDETTI (id_pos, CODICE_PERS, Cod_I)
SELECT D.idpos, W.CODICE_PERS, S.team
FROM demo_pos D
INNER JOIN (
    SELECT 1 AS n, 'D002' AS MATRICOLA, 'Addetti Squadra Gestione Emergenze Antincendio' AS team
    UNION ALL SELECT 1, 'D003', 'Addetti Squadra Gestione Emergenze Antincendio'
    UNION ALL SELECT 1, 'D002', 'Addetti Squadra Gestione Emergenze Pronto Soccorso'
    UNION ALL SELECT 1, 'D006', 'Addetti Squadra Gestione Emergenze Pronto Soccorso'
    UNION ALL SELECT 1, 'D001', 'Addetti SPP'
    UNION ALL SELECT 2, 'D001', 'Addetti Squadra Gestione Emergenze Antincendio'
    UNION ALL SELECT 2, 'D005', 'Addetti Squadra Gestione Emergenze Antincendio'
    UNION ALL SELECT 2, 'D003', 'Addetti Squadra Gestione Emergenze Pronto Soccorso'
    UNION ALL SELECT 2, 'D004', 'Addetti Squadra Gestione Emergenze Pronto Soccorso'
    UNION ALL SELECT 2, 'D001', 'Addetti SPP'
) S ON S.n = D.n
INNER JOIN ANAPERSONALE W ON W.MATRICOLA = S.MATRICOLA
ORDER BY D.n, S.team, S.MATRICOLA;

INSERT INTO POS_AUTONOMI (ID_POS, RAG_SOCIALE)
SELECT idpos, 'Elettro Gori di Marco Gori' FROM demo_pos WHERE n = 1
UNION ALL SELECT idpos, 'Termoidraulica Pazzini di Luca Pazzini' FROM demo_pos WHERE n = 2
UNION ALL SELECT idpos, 'Elettro Gori di Marco Gori' FROM demo_pos WHERE n = 2;

-- Work phases: the firm's numbered 1, 2, ...; the self-employed's a, b.
INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM)
SELECT D.idpos, (SELECT min(A.ID) FROM ATTIVITA A WHERE A.ATTIVITA = S.attivita AND A.COD_AT = S.cod_at), S.num
FROM demo_pos D
INNER JOIN (
    SELECT 1 AS n, 1 AS cod_at, '1' AS num, 'Allestimento del cantiere' AS attivita
    UNION ALL SELECT 1, 1, '2', 'Montaggio e smontaggio del ponteggio metallico fisso'
    UNION ALL SELECT 1, 1, '3', 'Rifacimento del manto di copertura'
    UNION ALL SELECT 1, 1, '4', 'Posa di lattonerie e canali di gronda'
    UNION ALL SELECT 1, 1, '5', 'Realizzazione di isolamento termico a cappotto'
    UNION ALL SELECT 1, 1, '6', 'Tinteggiature interne ed esterne'
    UNION ALL SELECT 1, 1, '7', 'Pulizia finale e smobilizzo del cantiere'
    UNION ALL SELECT 1, 2, 'a', 'Installazione di impianti elettrici'
    UNION ALL SELECT 2, 1, '1', 'Allestimento del cantiere'
    UNION ALL SELECT 2, 1, '2', 'Realizzazione della recinzione e degli accessi di cantiere'
    UNION ALL SELECT 2, 1, '3', 'Scavo di sbancamento con mezzi meccanici'
    UNION ALL SELECT 2, 1, '4', 'Realizzazione di fondazioni in cemento armato'
    UNION ALL SELECT 2, 1, '5', 'Lavorazione e posa delle armature metalliche'
    UNION ALL SELECT 2, 1, '6', 'Casseratura e disarmo di strutture in cemento armato'
    UNION ALL SELECT 2, 1, '7', 'Getto di calcestruzzo con autobetoniera e autopompa'
    UNION ALL SELECT 2, 1, '8', 'Realizzazione di pilastri, travi e setti in cemento armato'
    UNION ALL SELECT 2, 1, '9', 'Realizzazione di solai in laterocemento'
    UNION ALL SELECT 2, 1, '10', 'Realizzazione di murature di tamponamento'
    UNION ALL SELECT 2, 2, 'a', 'Installazione di impianti idrico-sanitari'
    UNION ALL SELECT 2, 2, 'b', 'Installazione di impianti elettrici'
) S ON S.n = D.n
ORDER BY D.n, S.cod_at, length(S.num), S.num;

-- Special risks of Allegato XI: falls from height on both sites, deep excavation on the second.
UPDATE POS_ATTIVITA_RISCHIO SET presente = -1
WHERE cod_at = 1 AND num = '1B' AND ID_POS IN (SELECT idpos FROM demo_pos);
UPDATE POS_ATTIVITA_RISCHIO SET presente = -1
WHERE cod_at = 1 AND num = '1A' AND ID_POS IN (SELECT idpos FROM demo_pos WHERE n = 2);

-- Organisation of the site and emergency management: every catalogue entry of the two kinds.
INSERT INTO POS_ATTIVITA_CANTIERE (ID_POS, ID_ATTIVITA)
SELECT D.idpos, C.id FROM demo_pos D, ATTIVITA_CANTIERE C
WHERE C.Tipo IN ('Organizzazione del cantiere', 'Gestione delle emergenze')
ORDER BY D.n, C.id;

INSERT INTO POS_ATTREZZATURE (IDPOS, id_a)
SELECT D.idpos, A.id_a FROM demo_pos D INNER JOIN ATTREZZATURE A ON A.Attrezzatura IN (
    'Ponteggio metallico fisso a telai prefabbricati', 'Trabattello in alluminio', 'Betoniera a bicchiere',
    'Smerigliatrice angolare', 'Autocarro con gru', 'Impianto elettrico di cantiere')
WHERE D.n = 1
UNION ALL
SELECT D.idpos, A.id_a FROM demo_pos D INNER JOIN ATTREZZATURE A ON A.Attrezzatura IN (
    'Ponteggio metallico fisso a telai prefabbricati', 'Betoniera a bicchiere', 'Sega circolare da banco',
    'Smerigliatrice angolare', 'Martello demolitore elettrico', 'Autocarro con gru', 'Miniescavatore',
    'Autopompa per calcestruzzo (noleggio con operatore)', 'Impianto elettrico di cantiere')
WHERE D.n = 2;

INSERT INTO POS_SOSTANZEPER (ID_POS, id_S)
SELECT D.idpos, S.ID_S FROM demo_pos D INNER JOIN SOSTANZEPER S ON S.SOSTANZA IN (
    'Cemento Portland CEM II/A-LL 42,5 R', 'Collante rasante per cappotto')
WHERE D.n = 1
UNION ALL
SELECT D.idpos, S.ID_S FROM demo_pos D INNER JOIN SOSTANZEPER S ON S.SOSTANZA IN (
    'Cemento Portland CEM II/A-LL 42,5 R', 'Disarmante per casseri a base vegetale')
WHERE D.n = 2;

-- Noise and vibration bands for every job role of each POS: the site managers low, the
-- labourers medium, those who use the loud and vibrating tools high (they all have ear muffs).
INSERT INTO POS_ACUSTICA (ID_POS, MANSIONE, FASCIA)
SELECT R.ID_POS, R.COD_Q, CASE
    WHEN R.COD_Q LIKE 'Preposto%' THEN 'Fascia1 - Basso'
    WHEN R.COD_Q IN ('Escavatorista', 'Operaio Specializzato Carpentiere', 'Ponteggiatore',
        'Operaio Qualificato Carpentiere') THEN 'Fascia3 - Alto'
    ELSE 'Fascia2 - Medio' END
FROM (SELECT ID_POS, COD_Q, min(ID) AS first FROM POS_DIPENDENTI
      WHERE ID_POS IN (SELECT idpos FROM demo_pos) GROUP BY ID_POS, COD_Q) R
ORDER BY R.ID_POS, R.first;
INSERT INTO POS_vibrazioni (ID_POS, MANSIONE, FASCIA_A, FASCIA_B)
SELECT R.ID_POS, R.COD_Q, CASE
    WHEN R.COD_Q LIKE 'Preposto%' THEN 'Fascia1 - Basso'
    WHEN R.COD_Q IN ('Operaio Specializzato Muratore', 'Operaio Specializzato Carpentiere') THEN 'Fascia2 - Medio'
    ELSE 'Fascia1 - Basso' END,
    CASE WHEN R.COD_Q = 'Escavatorista' THEN 'Fascia2 - Medio' ELSE 'Fascia1 - Basso' END
FROM (SELECT ID_POS, COD_Q, min(ID) AS first FROM POS_DIPENDENTI
      WHERE ID_POS IN (SELECT idpos FROM demo_pos) GROUP BY ID_POS, COD_Q) R
ORDER BY R.ID_POS, R.first;

-- Risk cards: of the default selection, only those that concern the works, for all their phases.
UPDATE POS_SCHEDE_LAVORAZIONI SET Lavorazioni = 'Nessuna'
WHERE ID_POS IN (SELECT idpos FROM demo_pos);
UPDATE POS_SCHEDE_LAVORAZIONI SET Lavorazioni = 'Tutte'
WHERE ID_POS IN (SELECT idpos FROM demo_pos WHERE n = 1) AND ID_SCHEDA IN (SELECT ID FROM SCHEDE WHERE Scheda IN (
    'Caduta dall''alto', 'Allestimento e organizzazione del cantiere', 'Movimentazione manuale dei carichi',
    'Ponteggi metallici fissi', 'Lavori su coperture', 'Caduta di materiale dall''alto', 'Intonaci e finiture',
    'Tinteggiature e verniciature', 'Isolamenti termici e acustici', 'Agenti chimici', 'Smerigliatrice angolare',
    'Impianto elettrico di cantiere', 'Microclima e lavoro all''aperto'));
UPDATE POS_SCHEDE_LAVORAZIONI SET Lavorazioni = 'Tutte'
WHERE ID_POS IN (SELECT idpos FROM demo_pos WHERE n = 2) AND ID_SCHEDA IN (SELECT ID FROM SCHEDE WHERE Scheda IN (
    'Caduta dall''alto', 'Allestimento e organizzazione del cantiere', 'Scavi e sbancamenti',
    'Movimentazione manuale dei carichi', 'Rumore', 'Ponteggi metallici fissi', 'Casseforme e getti di calcestruzzo',
    'Lavorazione e posa del ferro d''armatura', 'Murature e tramezzature', 'Escavatore', 'Betoniera a bicchiere',
    'Autobetoniera e autopompa per calcestruzzo', 'Agenti chimici', 'Vibrazioni trasmesse al sistema mano-braccio',
    'Impianto elettrico di cantiere', 'Investimento e circolazione dei veicoli in cantiere'));

-- The cards of a single kind of work name the phases they concern.
DROP TABLE IF EXISTS temp.demo_card_phases;
CREATE TEMP TABLE demo_card_phases (n INTEGER, card TEXT, phases TEXT);
INSERT INTO temp.demo_card_phases (n, card, phases) VALUES
    (1, 'Ponteggi metallici fissi', '2'), (1, 'Lavori su coperture', '3, 4'),
    (1, 'Smerigliatrice angolare', '3, 4'), (1, 'Isolamenti termici e acustici', '5'),
    (1, 'Intonaci e finiture', '5, 6'), (1, 'Tinteggiature e verniciature', '6'),
    (2, 'Scavi e sbancamenti', '3'), (2, 'Escavatore', '3'),
    (2, 'Lavorazione e posa del ferro d''armatura', '5'), (2, 'Casseforme e getti di calcestruzzo', '4, 6, 7, 8, 9'),
    (2, 'Autobetoniera e autopompa per calcestruzzo', '7'), (2, 'Murature e tramezzature', '10'),
    (2, 'Betoniera a bicchiere', '10');
UPDATE POS_SCHEDE_LAVORAZIONI SET Lavorazioni = (
    SELECT P.phases FROM temp.demo_card_phases P INNER JOIN demo_pos D ON D.n = P.n
    INNER JOIN SCHEDE C ON C.Scheda = P.card
    WHERE D.idpos = POS_SCHEDE_LAVORAZIONI.ID_POS AND C.ID = POS_SCHEDE_LAVORAZIONI.ID_SCHEDA)
WHERE ID_POS IN (SELECT idpos FROM demo_pos) AND Lavorazioni = 'Tutte' AND EXISTS (
    SELECT 1 FROM temp.demo_card_phases P INNER JOIN demo_pos D ON D.n = P.n
    INNER JOIN SCHEDE C ON C.Scheda = P.card
    WHERE D.idpos = POS_SCHEDE_LAVORAZIONI.ID_POS AND C.ID = POS_SCHEDE_LAVORAZIONI.ID_SCHEDA);
DROP TABLE temp.demo_card_phases;

-- Procedures of the kinds the works need, and the optional attachments a coordinator asks for.
INSERT INTO POS_PROCEDURE (ID_POS, ID_PROCEDURA)
SELECT D.idpos, P.id FROM demo_pos D INNER JOIN "PROCEDURE" P ON P.Tipo IN (
    'Ponteggi', 'Lavori su coperture', 'Lavori in quota con dispositivi anticaduta', 'Rischio chimico', 'Emergenze')
WHERE D.n = 1
UNION ALL
SELECT D.idpos, P.id FROM demo_pos D INNER JOIN "PROCEDURE" P ON P.Tipo IN (
    'Ponteggi', 'Scavi', 'Getti di calcestruzzo', 'Casserature e disarmo', 'Macchine movimento terra', 'Rumore',
    'Vibrazioni', 'Emergenze')
WHERE D.n = 2;
INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO)
SELECT D.idpos, A.ID FROM demo_pos D INNER JOIN ALLEGATI A ON A.obbligatorio = 0 AND (
    A.Allegato LIKE 'Piano di montaggio, uso e smontaggio del ponteggio%'
    OR A.Allegato LIKE 'Attestati di formazione degli addetti antincendio%'
    OR A.Allegato = 'Piano di emergenza ed evacuazione del cantiere'
    OR A.Allegato LIKE 'Dichiarazione di conformità dell''impianto elettrico di cantiere%'
    OR A.Allegato LIKE 'Documento unico di regolarità contributiva%')
WHERE A.ID NOT IN (SELECT ID_ALLEGATO FROM POS_ALLEGATI WHERE ID_POS = D.idpos);

-- The site data a coordinator checks: the firm's role, the PSC, the end of the work, the nearest
-- emergency room, a second number to call, and the site duties of the foreman.
INSERT INTO POS_CANTIERE (ID_POS, RUOLO_IMPRESA, IMPRESA_AFFIDATARIA, PSC_TITOLO, PSC_DATA, PSC_ACCETTATO,
    PSC_INTEGRAZIONI, DATA_FINE, DURATA, PRONTO_SOCCORSO, PRONTO_SOCCORSO_INDIRIZZO, PRONTO_SOCCORSO_PERCORSO)
SELECT D.idpos, 'Impresa affidataria', NULL, S.psc, date('now', S.psc_days), -1, S.additions,
    date('now', S.end_days), S.duration, 'Pronto Soccorso dell''Ospedale Infermi di Rimini',
    'Viale Luigi Settembrini 2, 47923 Rimini (RN)', S.route
FROM demo_pos D INNER JOIN (
    SELECT 1 AS n, 'PSC - Rifacimento copertura e cappotto, Condominio Villa dei Pini, rev. 01' AS psc,
        '-20 days' AS psc_days,
        'Il POS specifica la sequenza di montaggio del ponteggio per campate e l''uso della linea vita provvisoria '
        || 'sulla copertura, richiesti dal coordinatore.' AS additions,
        '+140 days' AS end_days, '120 giorni naturali e consecutivi' AS duration,
        'Dal cantiere percorrere la SP 136 verso Rimini, proseguire sulla SS 16 e seguire le indicazioni per '
        || 'l''ospedale: circa 15 minuti.' AS route
    UNION ALL SELECT 2, 'PSC - Nuova palazzina di quattro alloggi, Via Marecchiese 220, rev. 00', '-40 days',
        'Il POS specifica le fasi di getto con autopompa e le aree di stoccaggio del ferro indicate nel lay-out '
        || 'del PSC.',
        '+195 days', '150 giorni naturali e consecutivi',
        'Dal cantiere percorrere Via Marecchiese verso il centro di Rimini e seguire le indicazioni per '
        || 'l''ospedale: circa 10 minuti.') S ON S.n = D.n;

INSERT INTO POS_NUMERI_EMERGENZA (ID_POS, SERVIZIO, NUMERO)
SELECT idpos, 'Reperibilità del direttore di cantiere (Davide Semprini)', '0541 620418' FROM demo_pos ORDER BY n;

INSERT INTO POS_COMPITI_CANTIERE (ID_POS, QUALIFICA, COMPITI)
SELECT D.idpos, R.COD_Q,
    'Verifica ogni mattina lo stato del ponteggio e dei parapetti prima dell''accesso dei lavoratori; '
    || 'tiene le chiavi del quadro elettrico di cantiere e coordina gli accessi dei mezzi di fornitura.'
FROM demo_pos D INNER JOIN (SELECT ID_POS, min(COD_Q) AS COD_Q FROM POS_DIPENDENTI
    WHERE COD_Q LIKE 'Preposto%' GROUP BY ID_POS) R ON R.ID_POS = D.idpos
ORDER BY D.n;

-- The phases in which each substance is used.
INSERT INTO POS_SOSTANZEPER_FASI (ID_POS, id_S, ID_ATTIVITA)
SELECT D.idpos, S.ID_S, A.ID
FROM demo_pos D
INNER JOIN (
    SELECT 1 AS n, 'Cemento Portland CEM II/A-LL 42,5 R' AS sostanza, '5' AS num
    UNION ALL SELECT 1, 'Collante rasante per cappotto', '5'
    UNION ALL SELECT 2, 'Cemento Portland CEM II/A-LL 42,5 R', '7'
    UNION ALL SELECT 2, 'Cemento Portland CEM II/A-LL 42,5 R', '10'
    UNION ALL SELECT 2, 'Disarmante per casseri a base vegetale', '6') P ON P.n = D.n
INNER JOIN SOSTANZEPER S ON S.SOSTANZA = P.sostanza
INNER JOIN POS_ATTIVITA A ON A.ID_POS = D.idpos AND A.NUM = P.num
ORDER BY D.n, P.num;
