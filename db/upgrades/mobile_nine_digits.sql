-- Brazilian mobile numbers have nine digits since 2016: "(99) 99999-9999" takes
-- fifteen characters. Widening keeps every stored number as it was.
ALTER TABLE PACIENTES ALTER COLUMN PAC_CEL__ TYPE VARCHAR(15);
