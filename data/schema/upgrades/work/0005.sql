-- Version 5: the duties of a first-aid team member are one text.
--
-- The print lists a first-aid member's duties from the first "PS" row of MANSIONI, as one text;
-- the catalogue shipped them as several rows, of which only the first was printed. The rows are
-- joined, in their order and one per line, into a new row, and the old ones are removed. A
-- database with a single "PS" row is left as it is.

INSERT INTO MANSIONI (MANSIONE, DESCRIZIONE)
SELECT 'PS', joined
FROM (SELECT group_concat(DESCRIZIONE, char(10)) AS joined
      FROM (SELECT DESCRIZIONE FROM MANSIONI WHERE MANSIONE = 'PS' ORDER BY id))
WHERE (SELECT count(*) FROM MANSIONI WHERE MANSIONE = 'PS') > 1;

DELETE FROM MANSIONI
WHERE MANSIONE = 'PS' AND id < (SELECT max(id) FROM MANSIONI WHERE MANSIONE = 'PS')
  AND (SELECT count(*) FROM MANSIONI WHERE MANSIONE = 'PS') > 1;
