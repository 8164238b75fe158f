CREATE TABLE micro_behaviour (id INTEGER PRIMARY KEY AUTOINCREMENT, content_json TEXT NOT NULL, is_sent_to_server INTEGER NOT NULL DEFAULT 0);
CREATE INDEX micro_behaviour_sent ON micro_behaviour (is_sent_to_server);
