CREATE TABLE asset_checksum (asset_type TEXT NOT NULL, checksum TEXT NOT NULL DEFAULT '');
