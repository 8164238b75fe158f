ALTER TABLE entire_trial_log ADD COLUMN difficulty TEXT NOT NULL DEFAULT '';
