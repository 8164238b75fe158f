CREATE TABLE stagemap (id INTEGER PRIMARY KEY AUTOINCREMENT, question_id INTEGER NOT NULL, checksum TEXT NOT NULL DEFAULT '');
CREATE INDEX stagemap_question ON stagemap (question_id);
