-- Reference rows shipped with the database (filled in below).
INSERT INTO CONFIG_RELATORIOS (CE_COD__, CRE_ORD_M) VALUES (1, 0);
COMMIT;
