-- Version 6: the revisions of a POS.

-- Every issue of a POS's document: NUMERO 0 is the first issue ("Rev. 00"), each later revision
-- the next number, with its date, what changed and who drew it up. A POS without rows has only its
-- first issue, dated when the POS was drawn up (POS.DataR).
CREATE TABLE POS_REVISIONI (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_POS      INTEGER,              -- POS.idpos
    NUMERO      INTEGER,
    DATA        TEXT,
    DESCRIZIONE TEXT COLLATE NOCASE,
    AUTORE      TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX idx_POS_REVISIONI_ID_POS ON POS_REVISIONI (ID_POS, NUMERO);
