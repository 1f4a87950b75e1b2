-- The registries of the demonstration firm: an invented building firm of the Rimini area with its
-- clients, two self-employed, fifteen workers with courses, DPI and health checks, its equipment
-- and the hazardous substances it uses. Every name, address and number is invented (the VAT
-- numbers only have a valid check digit). Dates are relative to the day of loading, so that the
-- deadlines look like those of a firm in business on any day: a course, a visit and a crane check
-- due within the usual sixty days of warning, two equipment checks already expired. What is due
-- or expired belongs to a worker or to equipment on no site, so the two POS still print with
-- nothing missing. Loaded by store::DemoData in one
-- transaction.

INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, COD_TIPOLOGIA, COD_FISCALE, PART_IVA, Anno, Settore, Titolare,
    rapp_leg, info, Istat, RSPP, Rls, Medico, certiq, COD_PROVINCIA, COD_COMUNE, VIA, CAP, N_TEL_1, N_FAX_1,
    EMAIL_1, SITO_WEB, CCIAA, eliminato)
VALUES ('Edilizia Valmarecchia S.r.l.', 'EV', 'Impresa Edile', '04182370991', '04182370991', '1998',
    'Costruzioni edili', 'Davide Semprini', 'Davide Semprini',
    'Impresa edile: nuove costruzioni residenziali, ristrutturazioni, coperture e cappotti termici.',
    '41.20.00', 'Ing. Chiara Guidi', 'Marco Gasperoni', 'Dott. Roberto Casadei', 'UNI EN ISO 9001:2015',
    'RN', 'SANTARCANGELO DI ROMAGNA', 'Via dell''Artigianato 18', '47822', '0541 620418', '0541 620419',
    'ufficio@edilvalmarecchia.example', 'www.edilvalmarecchia.example', 'RN-318264', 0);

INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_TIPOLOGIA, COD_FISCALE, PART_IVA, VIA, COD_COMUNE, COD_PROVINCIA, CAP,
    N_TEL_1, EMAIL_1, eliminato) VALUES
('Condominio Villa dei Pini', 'Condominio', '91034560402', ' ', 'Via dei Pini 14', 'SANTARCANGELO DI ROMAGNA',
    'RN', '47822', '0541 624455', 'amministrazione.villadeipini@example.it', 0),
('Immobiliare Borgo San Giuliano S.r.l.', 'Società di Capitali', '03927150999', '03927150999', 'Via Tiberio 41', 'RIMINI',
    'RN', '47921', '0541 781230', 'info@borgosangiuliano.example', 0),
('Fabbri Elena', 'Privato', 'FBBLNE71C52H294K', ' ', 'Via Pascoli 9', 'VERUCCHIO', 'RN', '47826', '333 4128890',
    ' ', 0);

INSERT INTO ANAFORNITORI (RAG_SOCIALE, qualifica, COD_FISCALE, PART_IVA, VIA, COD_COMUNE, COD_PROVINCIA, CAP,
    N_TEL_1, EMAIL_1, CLASSE, NOTE, eliminato, LaData) VALUES
('Termoidraulica Pazzini di Luca Pazzini', 'Idraulico', '02710480993', '02710480993', 'Via Emilia 1120',
    'SANTARCANGELO DI ROMAGNA', 'RN', '47822', '347 5512098', 'pazzini.termo@example.it', 'A',
    'Idoneità tecnico-professionale verificata (Allegato XVII).', 0, date('now', '-2 years')),
('Elettro Gori di Marco Gori', 'Elettricista', '04508620996', '04508620996', 'Via Marecchiese 88', 'RIMINI', 'RN',
    '47923', '339 7740321', 'elettrogori@example.it', 'A',
    'Idoneità tecnico-professionale verificata (Allegato XVII).', 0, date('now', '-3 years'));

-- Workers: staff number, names, birth, residence, job role (QUALIFICA), hiring.
INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, DATA_NASCITA, LUOGO_p, LUOGO, PROV, COMUNE, VIA, CAP, CELLULARE,
    TIT_STUDIO, DATA_ASSUNZIONE, ID_Q, ASSUNZIONE, LIVELLO)
SELECT W.MATRICOLA, W.COGNOME, W.NOME, W.NASCITA, 'RN', W.LUOGO, 'RN', W.COMUNE, W.VIA, W.CAP, W.CELLULARE,
    W.TITOLO, W.ASSUNZIONE, Q.ID_Q, W.CONTRATTO, W.LIVELLO
FROM (
    SELECT 'D001' AS MATRICOLA, 'Semprini' AS COGNOME, 'Davide' AS NOME, '1968-04-12' AS NASCITA,
        'RIMINI' AS LUOGO, 'SANTARCANGELO DI ROMAGNA' AS COMUNE, 'Via Ugo Bassi 7' AS VIA, '47822' AS CAP,
        '335 6120451' AS CELLULARE, 'Diploma di Geometra' AS TITOLO, '1998-03-02' AS ASSUNZIONE,
        'Preposto A - Direttore di Cantiere' AS RUOLO, 'Tempo Indeterminato' AS CONTRATTO, '7' AS LIVELLO
    UNION ALL SELECT 'D002', 'Gasperoni', 'Marco', '1975-09-30', 'RIMINI', 'RIMINI', 'Via Covignano 112', '47923',
        '338 2210987', 'Licenza Media', '2003-05-12', 'Preposto B - Capocantiere', 'Tempo Indeterminato', '5'
    UNION ALL SELECT 'D003', 'Ceccarelli', 'Andrea', '1981-01-17', 'RIMINI', 'VERUCCHIO', 'Via Casale 4', '47826',
        '339 4471120', 'Qualifica Professionale', '2008-02-04', 'Preposto C - Caposquadra', 'Tempo Indeterminato',
        '4'
    UNION ALL SELECT 'D004', 'Fabbri', 'Stefano', '1979-06-23', 'RIMINI', 'SANTARCANGELO DI ROMAGNA',
        'Via della Resistenza 31', '47822', '347 1198822', 'Licenza Media', '2006-09-18',
        'Operaio Specializzato Muratore', 'Tempo Indeterminato', '3'
    UNION ALL SELECT 'D005', 'Muccioli', 'Luca', '1984-11-05', 'RIMINI', 'POGGIO TORRIANA', 'Via Santa Maria 2',
        '47824', '349 8823410', 'Licenza Media', '2010-04-06', 'Operaio Specializzato Carpentiere',
        'Tempo Indeterminato', '3'
    UNION ALL SELECT 'D006', 'Bianchini', 'Matteo', '1990-03-14', 'RIMINI', 'RIMINI', 'Via Flaminia 260', '47923',
        '340 5561239', 'Qualifica Professionale', '2014-03-10', 'Operaio Qualificato Muratore',
        'Tempo Indeterminato', '2'
    UNION ALL SELECT 'D007', 'Zanotti', 'Giorgio', '1986-07-29', 'RIMINI', 'BELLARIA-IGEA MARINA',
        'Via Ennio 15', '47814', '328 6612004', 'Licenza Media', '2012-06-11', 'Ferraiolo', 'Tempo Indeterminato',
        '2'
    UNION ALL SELECT 'D008', 'Pari', 'Simone', '1988-12-02', 'RIMINI', 'SANTARCANGELO DI ROMAGNA',
        'Via Piadina 3', '47822', '331 2290876', 'Licenza Media', '2013-10-01', 'Addetto Coperture',
        'Tempo Indeterminato', '3'
    UNION ALL SELECT 'D009', 'Rinaldi', 'Alessandro', '1983-05-20', 'RIMINI', 'RIMINI', 'Via Montescudo 77',
        '47923', '345 7719012', 'Licenza Media', '2009-01-12', 'Ponteggiatore', 'Tempo Indeterminato', '3'
    UNION ALL SELECT 'D010', 'Vandi', 'Federico', '1977-08-08', 'RIMINI', 'VERUCCHIO', 'Via Marecchia 51', '47826',
        '333 9012458', 'Licenza Media', '2005-07-04', 'Escavatorista', 'Tempo Indeterminato', '3'
    UNION ALL SELECT 'D011', 'Morri', 'Nicola', '1992-02-26', 'RIMINI', 'SANTARCANGELO DI ROMAGNA',
        'Via Andrea Costa 20', '47822', '346 1120733', 'Qualifica Professionale', '2016-02-15',
        'Posatore di Sistemi a Cappotto', 'Tempo Indeterminato', '2'
    UNION ALL SELECT 'D012', 'Angelini', 'Paolo', '1995-10-11', 'RIMINI', 'RIMINI', 'Via Lagomaggio 8', '47924',
        '347 6603318', 'Licenza Media', '2019-05-06', 'Manovale Edile', 'Tempo Indeterminato', '1'
    UNION ALL SELECT 'D013', 'Bartolini', 'Enrico', '1987-04-03', 'RIMINI', 'SAN LEO', 'Via Montefeltro 6',
        '47865', '339 2281147', 'Licenza Media', '2015-09-07', 'Pittore Edile', 'Tempo Indeterminato', '2'
    UNION ALL SELECT 'D014', 'Mazza', 'Alberto', '1991-12-19', 'RIMINI', 'RIMINI', 'Via Circonvallazione 44',
        '47923', '348 4410985', 'Licenza Media', '2017-03-20', 'Operaio Qualificato Carpentiere',
        'Tempo Indeterminato', '2'
    UNION ALL SELECT 'D015', 'Tosi', 'Gabriele', '2005-06-30', 'RIMINI', 'SANTARCANGELO DI ROMAGNA',
        'Via Trieste 12', '47822', '351 7731260', 'Qualifica Professionale', '2024-09-02', 'Apprendista Edile',
        'Apprendistato Professionalizzante', '1'
) W
INNER JOIN QUALIFICA Q ON Q.ID_Q = (SELECT min(ID_Q) FROM QUALIFICA WHERE QUALIFICA = W.RUOLO);

-- Courses: everybody the high-risk workers' training, the supervisors theirs, the teams theirs.
INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso)
SELECT CODICE_PERS, 'Formazione lavoratori - rischio alto', 'Corso di 16 ore (4 generale + 12 specifica)',
    'Attestato di frequenza con verifica finale', date('now', '-' || (7 + CODICE_PERS % 30) || ' months')
FROM ANAPERSONALE WHERE MATRICOLA BETWEEN 'D001' AND 'D015';
INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso)
SELECT CODICE_PERS, 'Preposto', 'Corso di 12 ore in presenza', 'Attestato di frequenza con verifica finale',
    date('now', '-10 months')
FROM ANAPERSONALE WHERE MATRICOLA IN ('D001', 'D002', 'D003');
INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso)
SELECT CODICE_PERS, 'Addetto antincendio livello 2', 'Corso di 8 ore con prova pratica', 'Attestato di idoneità',
    date('now', '-20 months')
FROM ANAPERSONALE WHERE MATRICOLA IN ('D001', 'D002', 'D003', 'D005');
INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso)
SELECT CODICE_PERS, 'Addetto primo soccorso gruppi B e C', 'Corso di 12 ore', 'Attestato di frequenza',
    date('now', '-14 months')
FROM ANAPERSONALE WHERE MATRICOLA IN ('D002', 'D003', 'D004', 'D006');
INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso)
SELECT CODICE_PERS, 'Montaggio, smontaggio e trasformazione dei ponteggi', 'Corso di 28 ore',
    'Attestato di abilitazione', date('now', '-26 months')
FROM ANAPERSONALE WHERE MATRICOLA IN ('D005', 'D009', 'D014');
INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso)
SELECT CODICE_PERS, 'Escavatori idraulici, pale caricatrici, terne e autoribaltabili', 'Corso di 16 ore',
    'Attestato di abilitazione', date('now', '-3 years')
FROM ANAPERSONALE WHERE MATRICOLA = 'D010';
INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso)
SELECT CODICE_PERS, 'Addestramento all''uso dei DPI di III categoria', 'Imbracatura e sistemi di arresto caduta',
    'Addestramento pratico', date('now', '-8 months')
FROM ANAPERSONALE WHERE MATRICOLA IN ('D008', 'D009', 'D011', 'D013');

-- The labourer on no site this month: his first-aid refresher is due in a few weeks, so the
-- Scadenzario shows it "in scadenza" without holding up the two POS.
INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso)
SELECT CODICE_PERS, 'Addetto primo soccorso gruppi B e C', 'Corso di 12 ore', 'Attestato di frequenza',
    date('now', '-3 years', '+25 days')
FROM ANAPERSONALE WHERE MATRICOLA = 'D012';

-- DPI handed to every worker; harness to those who work at height.
INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi)
SELECT CODICE_PERS, 'Elmetto di protezione', 'Protezione del capo', 'In tutte le aree di cantiere. UNI EN 397.',
    date('now', '-11 months')
FROM ANAPERSONALE WHERE MATRICOLA BETWEEN 'D001' AND 'D015';
INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi)
SELECT CODICE_PERS, 'Calzature di sicurezza S3', 'Protezione dei piedi', 'Sempre, in cantiere. UNI EN ISO 20345.',
    date('now', '-11 months')
FROM ANAPERSONALE WHERE MATRICOLA BETWEEN 'D001' AND 'D015';
INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi)
SELECT CODICE_PERS, 'Guanti di protezione contro i rischi meccanici', 'Protezione delle mani',
    'Nella movimentazione dei materiali e nell''uso di utensili. UNI EN 388.', date('now', '-4 months')
FROM ANAPERSONALE WHERE MATRICOLA BETWEEN 'D002' AND 'D015';
INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi)
SELECT CODICE_PERS, 'Otoprotettori a cuffia', 'Protezione dell''udito',
    'Nelle lavorazioni rumorose e vicino alle macchine. UNI EN 352-1.', date('now', '-11 months')
FROM ANAPERSONALE WHERE MATRICOLA BETWEEN 'D002' AND 'D015';
INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi)
SELECT CODICE_PERS, 'Occhiali di protezione', 'Protezione degli occhi',
    'Nel taglio, nella smerigliatura e nell''uso di malte e prodotti chimici. UNI EN 166.', date('now', '-6 months')
FROM ANAPERSONALE WHERE MATRICOLA BETWEEN 'D002' AND 'D015';
INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi)
SELECT CODICE_PERS, 'Imbracatura anticaduta', 'Protezione contro le cadute dall''alto',
    'Nei lavori in quota senza protezioni collettive, collegata a punti di ancoraggio. UNI EN 361.',
    date('now', '-2 months')
FROM ANAPERSONALE WHERE MATRICOLA IN ('D005', 'D008', 'D009', 'D011', 'D013', 'D014');

-- Health checks by the company doctor, each due again after the end of the demonstration works.
INSERT INTO SORVEGLIANZA_SANITARIA (codice_pers, DATA_VISITA, TIPO_VISITA, GIUDIZIO, PRESCRIZIONI, SCADENZA, MEDICO)
SELECT CODICE_PERS, date('now', '-' || (4 - CODICE_PERS % 5) || ' months'), 'periodica', 'idoneo', ' ',
    date('now', '+' || (8 + CODICE_PERS % 5) || ' months'), 'Dott. Roberto Casadei'
FROM ANAPERSONALE WHERE MATRICOLA BETWEEN 'D001' AND 'D015' AND MATRICOLA <> 'D012';
-- The same labourer's yearly visit is due within the month.
INSERT INTO SORVEGLIANZA_SANITARIA (codice_pers, DATA_VISITA, TIPO_VISITA, GIUDIZIO, PRESCRIZIONI, SCADENZA, MEDICO)
SELECT CODICE_PERS, date('now', '-1 year', '+20 days'), 'periodica', 'idoneo', ' ', date('now', '+20 days'),
    'Dott. Roberto Casadei'
FROM ANAPERSONALE WHERE MATRICOLA = 'D012';

-- Equipment: provisional works 1, tools 2, vehicles 3, operating machines 4, installations 5.
INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A, NUMERO_SERIE, ANNO, MARCATURA_CE,
    RUMORE_DBA, VIBRAZIONI_MS2, VIBRAZIONI_TIPO) VALUES
('Ponteggio metallico fisso a telai prefabbricati', 'Ponteggi Adriatici', 'Telaio 105 - Aut. Min. 15/0021',
    'Opere Provvisionali', 1, 'PA-105-2211', 2019, -1, NULL, NULL, NULL),
('Trabattello in alluminio', 'Scale Romagna', 'TR 80 h 6,20 m', 'Opere Provvisionali', 1, 'SR-80-4410', 2021, -1,
    NULL, NULL, NULL),
('Betoniera a bicchiere', 'Officine Marecchia', 'BM 350', 'Attrezzature', 2, 'OM350-18872', 2018, -1, 84, NULL,
    NULL),
('Sega circolare da banco', 'Utensili Montefeltro', 'SC 400', 'Attrezzature', 2, 'UM400-7731', 2020, -1, 97,
    NULL, NULL),
('Smerigliatrice angolare', 'Utensili Montefeltro', 'SA 230', 'Attrezzature', 2, 'UM230-1180', 2022, -1, 98, 6.5,
    'mano-braccio'),
('Martello demolitore elettrico', 'Utensili Montefeltro', 'MD 1500', 'Attrezzature', 2, 'UM15-0093', 2021, -1, 101,
    9.2, 'mano-braccio'),
('Autocarro con gru', 'Veicoli Riviera', 'AC 35 - targa EV 418 RN', 'Veicoli', 3, 'VR35-55012', 2017, -1, NULL,
    NULL, NULL),
('Miniescavatore', 'Movimento Terra Valconca', 'ME 27', 'Macchine Operatrici', 4, 'MTV27-3321', 2020, -1, 93, 0.6,
    'corpo intero'),
('Autopompa per calcestruzzo (noleggio con operatore)', 'Calcestruzzi Valmarecchia', 'AP 36 m', 'Macchine Operatrici',
    4, 'CV36-1207', 2019, -1, 95, NULL, NULL),
('Impianto elettrico di cantiere', 'Quadri Riviera', 'ASC 63A', 'Impianti', 5, 'QR63-8890', 2023, -1, NULL, NULL,
    NULL),
('Piattaforma di lavoro mobile elevabile su autocarro', 'Sollevamenti Riviera', 'PLE 16 m - targa EV 522 RN',
    'Macchine Operatrici', 4, 'SR16-2290', 2016, -1, NULL, NULL, NULL),
('Argano elevatore a bandiera', 'Officine Marecchia', 'AB 300 kg', 'Macchine Operatrici', 4, 'OM300-0415', 2012, -1,
    NULL, NULL, NULL);

-- Periodic checks of Allegato VII and operator courses: the crane truck's yearly check is due in a
-- few weeks; the aerial platform and the hoist, kept in the yard for now, wait for a check already
-- expired.
UPDATE ATTREZZATURE SET MATRICOLA_INAIL = 'RN/2017/0418',
    ID_VERIFICA_TIPO = (SELECT ID FROM VERIFICHE_TIPI WHERE NOME LIKE 'Gru mobili e gru su autocarro%'),
    ID_CORSO_TIPO = (SELECT ID FROM CORSI_TIPI WHERE NOME = 'Gru per autocarro'),
    DATA_VERIFICA = date('now', '-1 year', '+30 days')
WHERE Attrezzatura = 'Autocarro con gru';
UPDATE ATTREZZATURE SET MATRICOLA_INAIL = 'RN/2016/1187',
    ID_VERIFICA_TIPO = (SELECT ID FROM VERIFICHE_TIPI WHERE NOME LIKE 'Piattaforme di lavoro mobili elevabili%'),
    ID_CORSO_TIPO = (SELECT ID FROM CORSI_TIPI WHERE NOME = 'Piattaforme di lavoro mobili elevabili (PLE)'),
    DATA_VERIFICA = date('now', '-1 year', '-20 days')
WHERE Attrezzatura = 'Piattaforma di lavoro mobile elevabile su autocarro';
UPDATE ATTREZZATURE SET MATRICOLA_INAIL = 'RN/2012/0092',
    ID_VERIFICA_TIPO = (SELECT ID FROM VERIFICHE_TIPI WHERE NOME LIKE 'Gru a torre, argani e paranchi fissi%'),
    DATA_VERIFICA = date('now', '-1 year', '-45 days')
WHERE Attrezzatura = 'Argano elevatore a bandiera';
UPDATE ATTREZZATURE SET ID_CORSO_TIPO =
    (SELECT ID FROM CORSI_TIPI WHERE NOME = 'Escavatori idraulici, pale caricatrici, terne e autoribaltabili')
WHERE Attrezzatura = 'Miniescavatore';

-- Hazardous substances with their phrases.
INSERT INTO SOSTANZEPER (SOSTANZA, tipologia, PRODUTTORE, PITTOGRAMMI, AVVERTENZA, DPI, SCHEDA_SICUREZZA) VALUES
('Cemento Portland CEM II/A-LL 42,5 R', 'Miscela', 'Cementeria del Montefeltro', 'GHS05 GHS07', 'Pericolo',
    'Guanti in nitrile, occhiali a mascherina, facciale filtrante FFP2', 'Rev. 7 del fornitore'),
('Disarmante per casseri a base vegetale', 'Miscela', 'Chimica Riviera', 'GHS07', 'Attenzione',
    'Guanti in nitrile, occhiali di protezione', 'Rev. 3 del fornitore'),
('Collante rasante per cappotto', 'Miscela', 'Chimica Riviera', 'GHS05 GHS07', 'Pericolo',
    'Guanti in nitrile, occhiali a mascherina', 'Rev. 5 del fornitore');
INSERT INTO SOSTANZEPER_FRASI (ID_S, ID_F)
SELECT S.ID_S, F.ID_F FROM SOSTANZEPER S INNER JOIN FRASI_RISCHIO F ON F.COD_F IN ('H315', 'H317', 'H318', 'H335')
WHERE S.SOSTANZA = 'Cemento Portland CEM II/A-LL 42,5 R' AND F.TIPO_F LIKE 'Frasi H%';
INSERT INTO SOSTANZEPER_FRASI (ID_S, ID_F)
SELECT S.ID_S, F.ID_F FROM SOSTANZEPER S INNER JOIN FRASI_RISCHIO F ON F.COD_F IN ('H315', 'H319', 'H412')
WHERE S.SOSTANZA = 'Disarmante per casseri a base vegetale' AND F.TIPO_F LIKE 'Frasi H%';
INSERT INTO SOSTANZEPER_FRASI (ID_S, ID_F)
SELECT S.ID_S, F.ID_F FROM SOSTANZEPER S INNER JOIN FRASI_RISCHIO F ON F.COD_F IN ('H315', 'H318', 'H335')
WHERE S.SOSTANZA = 'Collante rasante per cappotto' AND F.TIPO_F LIKE 'Frasi H%';
