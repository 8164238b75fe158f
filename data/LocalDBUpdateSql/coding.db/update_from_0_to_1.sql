CREATE TABLE entire_trial_log (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, question_id NOT NULL, qiqg_id INTEGER NOT NULL DEFAULT -1, status TEXT NOT NULL DEFAULT '', trials_json TEXT NOT NULL DEFAULT '', timestamp TEXT NOT NULL DEFAULT '', is_sent_to_server INTEGER NOT NULL DEFAULT 0);
CREATE INDEX entire_trial_log_sent ON entire_trial_log (is_sent_to_server);
