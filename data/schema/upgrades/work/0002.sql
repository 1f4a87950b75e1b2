-- Version 2: deadlines of the workers' training, DPI and health surveillance.

-- Course types with the years after which the attestato must be refreshed. A FORMAZIONE row is of
-- a type when its Argomento equals NOME ignoring letter case and outer blanks. VALIDITA_ANNI Null
-- or 0: no expiry. Hours are texts because the law gives them by module or by variant. Users add
-- their own types as plain rows.
CREATE TABLE CORSI_TIPI (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    NOME              TEXT COLLATE NOCASE UNIQUE,
    ORE_INIZIALI      TEXT,
    ORE_AGGIORNAMENTO TEXT,
    VALIDITA_ANNI     INTEGER,
    FONTE             TEXT
);

INSERT INTO CORSI_TIPI (NOME, ORE_INIZIALI, ORE_AGGIORNAMENTO, VALIDITA_ANNI, FONTE) VALUES
('Formazione lavoratori - parte generale', '4', 'compreso nelle 6 ore di aggiornamento della parte specifica', NULL,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 2.1: credito formativo permanente'),
('Formazione lavoratori - rischio basso', '4 (totale 8)', '6', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 2.1, Parte III punto 1.1'),
('Formazione lavoratori - rischio medio', '8 (totale 12)', '6', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 2.1, Parte III punto 1.1'),
('Formazione lavoratori - rischio alto', '12 (totale 16)', '6', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 2.1, Parte III punto 1.1, Allegato IV (costruzioni ATECO F 41-43: rischio alto)'),
('Preposto', '12', '6', 2,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 2.2, Parte III punto 1.2; D.Lgs. 81/2008 art. 37 c. 7-ter'),
('Dirigente', '12 (+ 6 modulo cantieri)', '6', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 2.3, Parte III punto 1.3'),
('Datore di lavoro', '16 (+ 6 modulo cantieri)', '6', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 3, Parte III punto 1.4; D.Lgs. 81/2008 art. 37 c. 7'),
('Datore di lavoro che svolge i compiti del SPP - costruzioni', '16 + 8 modulo comune + 16 modulo costruzioni', '8', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 4, Parte III punto 2; D.Lgs. 81/2008 art. 34'),
('RSPP', 'modulo A 28 + modulo B 48 + B-SP3 costruzioni 16 + modulo C 24', '40 nel quinquennio', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punti 5.2-5.4, Parte III punto 3'),
('ASPP', 'modulo A 28 + modulo B 48 (+ B-SP3 costruzioni 16)', '20 nel quinquennio', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punti 5.2-5.4, Parte III punto 3'),
('Coordinatore per la sicurezza (CSP/CSE)', '120', '40 nel quinquennio', 5,
 'D.Lgs. 81/2008 Allegato XIV; Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte III punto 4'),
('RLS', '32', '4 ore annue da 15 a 50 lavoratori, 8 oltre 50; sotto 15 secondo il CCNL', 1,
 'D.Lgs. 81/2008 art. 37 c. 11 (modificato dal D.L. 159/2025 convertito dalla L. 198/2025)'),
('Addetto antincendio livello 1', '4', '2', 5, 'DM 02/09/2021 Allegato III punti 3.2.5-3.2.6, art. 5 c. 5'),
('Addetto antincendio livello 2', '8', '5', 5, 'DM 02/09/2021 Allegato III punti 3.2.5-3.2.6, art. 5 c. 5'),
('Addetto antincendio livello 3', '16', '8', 5, 'DM 02/09/2021 Allegato III punti 3.2.5-3.2.6, art. 5 c. 5'),
('Addetto primo soccorso gruppo A', '16', '6 (prassi; il DM chiede la parte pratica)', 3,
 'DM 388/2003 Allegato 3, art. 3 c. 5'),
('Addetto primo soccorso gruppi B e C', '12', '4 (prassi; il DM chiede la parte pratica)', 3,
 'DM 388/2003 Allegato 4, art. 3 c. 5'),
('Piattaforme di lavoro mobili elevabili (PLE)', '8 (un tipo) / 10 (con e senza stabilizzatori)', '4 di parte pratica', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 8.3.1, Parte III punto 6; D.Lgs. 81/2008 art. 73 c. 5'),
('Gru a torre', '12 (una rotazione) / 14 (entrambe)', '4 di parte pratica', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 8.3.3, Parte III punto 6; D.Lgs. 81/2008 art. 73 c. 5'),
('Gru per autocarro', '12', '4', 5,
 'Accordo Stato-Regioni 22/02/2012 (Rep. Atti 53/CSR) Allegato IV; Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte III punto 6'),
('Gru mobili', '14 (22 con falcone telescopico o brandeggiabile)', '4', 5,
 'Accordo Stato-Regioni 22/02/2012 (Rep. Atti 53/CSR) Allegato VII; Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte III punto 6'),
('Carrelli elevatori', '12 (un tipo) / 16 (tutti e tre) / 14 (carrelli a braccio telescopico rotativo)', '4 di parte pratica', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 8.3.4, Parte III punto 6'),
('Escavatori idraulici, pale caricatrici, terne e autoribaltabili', '10 (un tipo) / 16 (tutti)', '4 di parte pratica', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 8.3.7, Parte III punto 6'),
('Pompa per calcestruzzo', '14', '4', 5,
 'Accordo Stato-Regioni 22/02/2012 (Rep. Atti 53/CSR) Allegato X; Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte III punto 6'),
('Carroponte', '10 (11 per tutti i tipi di comando)', '4 di parte pratica', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 8.3.11, Parte III punto 6'),
('Montaggio, smontaggio e trasformazione dei ponteggi', '28', '4 (di cui 3 tecnico-pratiche)', 4,
 'D.Lgs. 81/2008 Allegato XXI punto 6'),
('Lavori in quota con sistemi di accesso e posizionamento mediante funi', '32 (12 modulo base + 20 modulo A o B)', '8 (di cui almeno 4 tecnico-pratiche)', 5,
 'D.Lgs. 81/2008 Allegato XXI punto 7'),
('Preposto alla sorveglianza dei lavori su funi', '8', '4', 5, 'D.Lgs. 81/2008 Allegato XXI'),
('Segnaletica stradale per cantieri stradali - lavoratori', '8', '6 nel quinquennio', 5,
 'DI 22/01/2019 Allegato II punti 6 e 10'),
('Segnaletica stradale per cantieri stradali - preposti', '12', '6 nel quinquennio', 5,
 'DI 22/01/2019 Allegato II punti 6 e 10'),
('Ambienti sospetti di inquinamento o confinati', 'secondo Parte II punto 7', '4 di parte pratica', 5,
 'Accordo Stato-Regioni 17/04/2025 (Rep. Atti 59/CSR), Parte II punto 7, Parte III punto 5; DPR 177/2011'),
('Addestramento all''uso dei DPI di III categoria', 'non fissate dalla legge', 'da ripetere al cambio del DPI o quando serve', NULL,
 'D.Lgs. 81/2008 art. 77 c. 5');

-- Replacement and inspection intervals of the DPI, in months. A PROTEZIONE row is of a type when
-- its DPI equals DPI here ignoring letter case and outer blanks; its next dates are its hand-over
-- date (data_dpi) plus each interval that is set. Null: no such deadline.
CREATE TABLE DPI_TIPI (
    ID                INTEGER PRIMARY KEY AUTOINCREMENT,
    DPI               TEXT COLLATE NOCASE UNIQUE,
    MESI_SOSTITUZIONE INTEGER,
    MESI_VERIFICA     INTEGER,
    FONTE             TEXT
);

INSERT INTO DPI_TIPI (DPI, MESI_SOSTITUZIONE, MESI_VERIFICA, FONTE) VALUES
('Imbracatura anticaduta', NULL, 12,
 'UNI EN 365: esame periodico da persona competente, di norma almeno ogni 12 mesi, annotato nel registro di controllo'),
('Elmetto di protezione', 60, NULL,
 'UNI EN 397: durata indicata dal fabbricante, di solito 5 anni di impiego; sostituire dopo un urto');

-- Health surveillance of the workers (D.Lgs. 81/2008 art. 41): the judgement of each visit as the
-- company doctor writes it, never clinical data. SCADENZA is the next visit, by default one year
-- after the visit (art. 41 c. 2 lett. b), set otherwise when the doctor decides so.
CREATE TABLE SORVEGLIANZA_SANITARIA (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    codice_pers  INTEGER,               -- ANAPERSONALE.CODICE_PERS
    DATA_VISITA  TEXT,
    TIPO_VISITA  TEXT COLLATE NOCASE,   -- "preventiva", "periodica", ...
    GIUDIZIO     TEXT COLLATE NOCASE,   -- "idoneo", "idoneo con prescrizioni", ...
    PRESCRIZIONI TEXT,                  -- prescriptions or limitations as written in the judgement
    SCADENZA     TEXT,                  -- next visit due
    MEDICO       TEXT COLLATE NOCASE    -- the company doctor
);
CREATE INDEX idx_SORVEGLIANZA_SANITARIA_codice_pers ON SORVEGLIANZA_SANITARIA (codice_pers);
