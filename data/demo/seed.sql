-- Sample rows of the demo designation database. Applied after schema.sql.
-- The demo project is a swivel bracket: an assembly, three parts made in
-- house, standard fasteners and a purchased bearing.

-- Register of designations: ABVG is the organisation's code. The kit of
-- mounting parts is what the sections window lists under "Комплекты".
INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, ISPO, NAIM, DATA, DESI, CMPU, USR, NOW) VALUES
 ('КР-12', 'АБВГ', '301318', '001', '',   'Кронштейн поворотный', '12.02.2024', 'Иванов',  'DEMO-PC', 'ivanov', '20240212093000'),
 ('КР-12', 'АБВГ', '301318', '001', '01', 'Кронштейн поворотный', '12.02.2024', 'Иванов',  'DEMO-PC', 'ivanov', '20240212093100'),
 ('КР-12', 'АБВГ', '741124', '002', '',   'Основание',            '12.02.2024', 'Иванов',  'DEMO-PC', 'ivanov', '20240212094000'),
 ('КР-12', 'АБВГ', '715432', '003', '',   'Ось',                  '13.02.2024', 'Петрова', 'DEMO-PC', 'petrova', '20240213101500'),
 ('КР-12', 'АБВГ', '713161', '004', '',   'Втулка',               '13.02.2024', 'Петрова', 'DEMO-PC', 'petrova', '20240213102000'),
 ('КР-12', 'АБВГ', '741524', '005', '',   'Рычаг',                NULL,         NULL,      'DEMO-PC', 'ivanov', '20240214110000'),
 ('КР-12', 'АБВГ', '305311', '006', '',   'Комплект монтажных частей', '15.02.2024', 'Иванов', 'DEMO-PC', 'ivanov', '20240215090000');

-- Documents of the project with their title blocks.
INSERT INTO DOCUS (FILE, SHEE, FILEAI, PROJ, PERV, OBOZ, NAIM, TDOC, MATE, DESI, CHEC, TCON, NCON, APPR,
                   DESD, CHED, LITE, MASS, SCAL, PAGE, PAGS, FIRM, FORM, CMPU, NOW, USR) VALUES
 ('АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW', 'Лист1', 'АБВГ.301318.001 Кронштейн поворотный.SLDASM',
  'КР-12', 'АБВГ.301318.001', 'АБВГ.301318.001 СБ', 'Кронштейн поворотный', 'Сборочный чертеж', '',
  'Иванов', 'Сидоров', '', 'Козлова', 'Орлов', '12.02.24', '14.02.24', 'О1', '2,35', '1:2', '', '1',
  'ООО "Товрин-Демо"', 'A3', 'DEMO-PC', '20240214120000', 'ivanov'),
 ('АБВГ.741124.002 Основание.SLDDRW', 'Лист1', 'АБВГ.741124.002 Основание.SLDPRT',
  'КР-12', 'АБВГ.301318.001', 'АБВГ.741124.002', 'Основание', '', 'Сталь 20 ГОСТ 1050-2013',
  'Иванов', 'Сидоров', '', 'Козлова', '', '12.02.24', '14.02.24', 'О1', '1,42', '1:1', '', '1',
  'ООО "Товрин-Демо"', 'A4', 'DEMO-PC', '20240214121000', 'ivanov');

-- Standards cited in item names.
INSERT INTO DOCUMS (DOCUM, SECT_VP, CODE_VP, SUPP_VP) VALUES
 ('ГОСТ 7798-70', '', '', ''),
 ('ГОСТ 5915-70', '', '', ''),
 ('ГОСТ 11371-78', '', '', ''),
 ('ГОСТ 8338-75', 'Подшипники', '', 'ООО "Подшипник"'),
 ('ГОСТ 1050-2013', '', '', ''),
 ('ГОСТ 14637-89', '', '', '');

-- Item names with their plural headings.
INSERT INTO NAIMS (NAIM, NAIMS, SECT_VP, SP, CAD, CMPU, USR, NOW) VALUES
 ('Болт', 'Болты', '', '', '', 'DEMO-PC', 'ivanov', '20240212090000'),
 ('Гайка', 'Гайки', '', '', '', 'DEMO-PC', 'ivanov', '20240212090000'),
 ('Шайба', 'Шайбы', '', '', '', 'DEMO-PC', 'ivanov', '20240212090000'),
 ('Винт', 'Винты', '', '', '', 'DEMO-PC', 'ivanov', '20240212090000'),
 ('Подшипник', 'Подшипники', 'Подшипники', '', '', 'DEMO-PC', 'ivanov', '20240212090000'),
 ('Кронштейн поворотный', '', '', '', '', 'DEMO-PC', 'ivanov', '20240214120000'),
 ('Основание', '', '', '', '', 'DEMO-PC', 'ivanov', '20240214121000');

-- Manufactured items.
INSERT INTO PRODUCTS (PRODUCT, PROD_CODE, PROD_SAMPLE, PROD_SECT, PROD_SUPP, PROD_TECH) VALUES
 ('АБВГ.301318.001', '', '', 'Сборочные единицы', 'ООО "Товрин-Демо"', 'Сборка'),
 ('АБВГ.741124.002', '', '', 'Детали', 'ООО "Товрин-Демо"', 'Фрезерование, сверление');

-- Materials; MATEAI is the CAD material that maps to the material.
INSERT INTO MATES (MATE, SP, CAD, MATEAI, DENSAI, MATEGR, UNIT, FREQUENT, CMPU, USR, NOW) VALUES
 ('Сталь 20 ГОСТ 1050-2013', '', '', 'Сталь 20 ГОСТ 1050-2013', '7850', 'Сталь качественная', 'кг', 1, 'DEMO-PC', 'ivanov', '20240212091000'),
 ('Сталь 45 ГОСТ 1050-2013', '', '', 'Сталь 45', '7820', 'Сталь качественная', 'кг', 1, 'DEMO-PC', 'ivanov', '20240212091100'),
 ('Ст3сп ГОСТ 14637-89', '', '', 'Ст3', '7850', 'Сталь обыкновенного качества', 'кг', 0, 'DEMO-PC', 'ivanov', '20240212091200'),
 ('Бронза БрО5Ц5С5 ГОСТ 613-79', '', '', 'Бронза', '8800', 'Цветные металлы', 'кг', 0, 'DEMO-PC', 'ivanov', '20240212091300'),
 ('Паронит ПОН-Б 2 ГОСТ 481-80', '', '', '', '', '', 'кг', 0, 'DEMO-PC', 'ivanov', '20240212091400');

-- Purchased items: standard fasteners, a bearing and a cable.
INSERT INTO PRCHS (PRCH, SP) VALUES
 ('Кабель ПВС 2х0,75', ''),
 ('Болт М8-6gx25.58.019 ГОСТ 7798-70', ''),
 ('Болт М10-6gx30.58.019 ГОСТ 7798-70', ''),
 ('Гайка М8-6Н.5.019 ГОСТ 5915-70', ''),
 ('Шайба 8.01.019 ГОСТ 11371-78', ''),
 ('Подшипник 180204 ГОСТ 8882-75', ''),
 ('Подшипник 204 ГОСТ 8338-75', '');

-- Document types of ESKD: weights of three characters below "3" are offered
-- for drawings, longer ones for specifications and text documents.
INSERT INTO TDOCS (TDOC_ID, TDOC, SP, CDOC, SDOC, GDOC, NUMB, WDOC, SPDS) VALUES
 (1, 'Чертеж детали', '', '', 'A4', '1', '000', '1,0', 0),
 (2, 'Сборочный чертеж', '', 'СБ', 'A3', '1', '001', '1,1', 0),
 (3, 'Чертеж общего вида', '', 'ВО', 'A2', '1', '002', '1,2', 0),
 (4, 'Габаритный чертеж', '', 'ГЧ', 'A3', '1', '003', '1,3', 0),
 (5, 'Монтажный чертеж', '', 'МЧ', 'A3', '1', '004', '1,4', 0),
 (6, 'Спецификация', '', '', 'A4', '3,0', '005', '3,10', 0),
 (7, 'Ведомость покупных изделий', '', 'ВП', 'A4', '3,0', '006', '3,20', 0),
 (8, 'Пояснительная записка', '', 'ПЗ', 'A4', '3,0', '007', '3,30', 0),
 (9, 'Технические условия', '', 'ТУ', 'A4', '3,1', '008', '3,40', 0);

-- People: the signers' pick lists show the workers. No administrator is
-- flagged, so every user of the demo may change the shared lists.
INSERT INTO USERS (LOGIN, LAST_NAME, DEPARTMENT, WORKER) VALUES
 ('ivanov', 'Иванов', 'КБ-1', 1),
 ('petrova', 'Петрова', 'КБ-1', 1),
 ('sidorov', 'Сидоров', 'КБ-1', 1),
 ('kozlova', 'Козлова', 'Отдел стандартизации', 1),
 ('orlov', 'Орлов', 'Руководство', 1);

-- Default title-block attributes of the demo computer.
INSERT INTO SETTS (CMPU, PROJ, PERV, DESI, CHEC, NCON, APPR, LITE, FIRM) VALUES
 ('DEMO-PC', 'КР-12', 'АБВГ.301318.001', 'Иванов', 'Сидоров', 'Козлова', 'Орлов', 'О1', 'ООО "Товрин-Демо"');

-- Technical-requirement groups by the sections of the requirements; only
-- groups without sub-groups hold points.
INSERT INTO TTS (TT_ID, GRP_NUMB, GRP_NAME) VALUES
 (101, '01', 'Материал, заготовка, термообработка'),
 (102, '01.2', 'Термическая обработка'),
 (103, '01.3', 'Свойства материала'),
 (104, '01.3.1', 'Электрические свойства'),
 (105, '01.3.4', 'Твердость'),
 (106, '02', 'Размеры и предельные отклонения'),
 (107, '02.1', 'Размеры'),
 (108, '02.1.1', 'Размеры со звездочкой'),
 (109, '02.1.3', 'Прочие размеры'),
 (110, '02.2', 'Предельные отклонения'),
 (111, '02.2.1', 'Отклонения размеров'),
 (112, '02.2.2', 'Допуски формы и расположения'),
 (113, '03', 'Качество поверхностей'),
 (114, '03.1', 'Отделка поверхностей'),
 (115, '03.2', 'Покрытия'),
 (116, '08', 'Маркирование и клеймение'),
 (117, '08.1', 'Маркирование');

-- Technical-requirement points: three typical ones (FAVOR), three in the
-- first storage in their order there (ST00).
INSERT INTO TTS (TT_ID, TT, GRP_NUMB, DESCRIPTION, FAVOR, ST00) VALUES
 (12, '* Размеры для справок.', '02.1.1', 'Звездочкой отмечают справочные размеры', 1, 3),
 (13, '** Размеры обеспечить инструментом.', '02.1.1', 'Для размеров, которые дает инструмент', 0, 0),
 (14, 'Размеры в скобках - для справок.', '02.1.3', 'Вместо звездочки', 0, 0),
 (15, 'Неуказанные предельные отклонения размеров: отверстий H14, валов h14, остальных ±IT14/2.', '02.2.1',
  'Общие допуски по ГОСТ 25347', 1, 1),
 (16, 'Неуказанные допуски формы и расположения поверхностей - по ГОСТ 30893.2-K.', '02.2.2',
  'Общие допуски формы и расположения', 0, 0),
 (17, 'Острые кромки притупить.', '03.1', 'Для всех кромок детали', 1, 2),
 (18, 'Заусенцы не допускаются.', '03.1', 'После механической обработки', 0, 0),
 (19, 'Покрытие: ?', '03.2', 'Вместо «?» - обозначение покрытия по ГОСТ 9.306', 0, 0),
 (20, 'Покрытие: Хим.Окс.прм.', '03.2', 'Для стальных деталей', 0, 0),
 (21, 'HRC 40...45.', '01.3.4', 'Твердость после закалки', 0, 0),
 (22, 'Цементировать h 0,8...1,2 мм; HRC 58...62.', '01.2', 'Цементация с закалкой', 0, 0),
 (23, 'Сопротивление изоляции не менее 20 МОм.', '01.3.1', 'Для изоляционных деталей', 0, 0),
 (24, 'Маркировать обозначение шрифтом 5 ГОСТ 26.008-85.', '08.1', 'Место маркировки указать на чертеже', 0, 0);

-- The forty storages of TT points, "ST00" to "ST39".
INSERT INTO TTSTORS (STOR_NUMB, STOR_NAME) VALUES ('ST00', 'Детали механообработки'), ('ST01', 'Сборочные чертежи');
INSERT INTO TTSTORS (STOR_NUMB, STOR_NAME)
WITH RECURSIVE slot(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM slot WHERE n < 39)
SELECT printf('ST%02d', n), printf('Заготовка %02d', n) FROM slot;

-- The TT the assembly drawing was entered with, its points joined by "•".
UPDATE DOCUS SET DOCUS_TT = '* Размеры для справок.•Болты затянуть моментом 20 Н·м.' WHERE OBOZ = 'АБВГ.301318.001 СБ';

-- A change notice of the project.
INSERT INTO ECO_ATTR (CODE, NUMB, YY, NKIT, CKIT, ZHIO, SUFF, DSP, VYPD, ADMINS, AUTHORS) VALUES
 ('АБВГ', '15', '24', '', '', '', '', '', '2024-03-01', 'Орлов', 'Иванов');
INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME, CMPU, USR, NOW) VALUES
 (1, 'АБВГ.741124.002', 1, 'DEMO-PC', 'ivanov', '20240301100000');

INSERT INTO PROJS (PROJ, LITE, ALIT, STATUS) VALUES ('КР-12', 'О1', '', 'rev');

INSERT INTO JOBS (JOB4, JOB7, JOB8, JOB9) VALUES ('Н. контр.', 'Нач. отд.', 'Гл. констр.', 'Технолог');

INSERT INTO FAMIS (FAM1, FAM2, FAM3, FAM4, FAM5, FAM6, FAM7, FAM8, FAM9) VALUES
 ('Иванов', 'Сидоров', '', '', 'Козлова', 'Орлов', '', '', ''),
 ('Петрова', '', '', '', '', '', '', '', '');

INSERT INTO FIRMS (FIRM, CAD, CMPU, USR, NOW) VALUES ('ООО "Товрин-Демо"', '', 'DEMO-PC', 'ivanov', '20240212090000');

INSERT INTO LITS (LIT, STAGE) VALUES ('П', 'Техническое предложение'), ('Э', 'Эскизный проект'),
 ('Т', 'Технический проект'), ('О', 'Опытный образец'), ('О1', 'Опытный образец, корректировка'),
 ('А', 'Серийное производство');

INSERT INTO DRAW_WORDS (FULL, ABBR) VALUES ('отверстие', 'отв.'), ('поверхность', 'поверхн.'),
 ('количество', 'кол.');
