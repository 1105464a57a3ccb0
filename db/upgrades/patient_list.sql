-- The patient list reads its pages straight from these indexes, in either of its
-- two orders and in both directions, without a sort; the code ends each key so
-- that a row's key names exactly one row. They replace the one-column indexes on
-- the name and the next appointment (prefixes of the new ones).
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_PACIENTES_NOME')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_PACIENTES_NOME';
  IF (EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_PACIENTES_PROXIMA')) THEN
    EXECUTE STATEMENT 'DROP INDEX IX_PACIENTES_PROXIMA';
END^

CREATE ASCENDING INDEX IX_PACIENTES_LISTA_NOME
  ON PACIENTES (PAC_NOM__, PAC_CON_P, PAC_CON_H, PAC_COD__)^
CREATE DESCENDING INDEX IX_PACIENTES_LISTA_NOME_D
  ON PACIENTES (PAC_NOM__, PAC_CON_P, PAC_CON_H, PAC_COD__)^
CREATE ASCENDING INDEX IX_PACIENTES_LISTA_PROXIMA
  ON PACIENTES (PAC_CON_P, PAC_CON_H, PAC_NOM__, PAC_COD__)^
CREATE DESCENDING INDEX IX_PACIENTES_LISTA_PROXIMA_D
  ON PACIENTES (PAC_CON_P, PAC_CON_H, PAC_NOM__, PAC_COD__)^

-- The change stamp: moves once for every committed transaction that inserted,
-- altered or deleted a patient, so a station can tell in one cheap read whether
-- its list is still current. It moves as the transaction commits, not when the
-- row changes: a patient window open for minutes would otherwise move it long
-- before its change can be seen, and a reader would miss the change for good.
CREATE SEQUENCE GEN_PACIENTES_ALTERACAO^

CREATE TRIGGER TRG_PACIENTES_ALTERACAO FOR PACIENTES
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
DECLARE FEITO INTEGER;
BEGIN
  FEITO = RDB$SET_CONTEXT('USER_TRANSACTION', 'CALYNDRA_PACIENTES', '1');
END^

CREATE TRIGGER TRG_PACIENTES_ALTERACAO_C
ACTIVE ON TRANSACTION COMMIT POSITION 100
AS
DECLARE CARIMBO BIGINT;
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'CALYNDRA_PACIENTES') = '1') THEN
    CARIMBO = GEN_ID(GEN_PACIENTES_ALTERACAO, 1);
END^

SET TERM ; ^
