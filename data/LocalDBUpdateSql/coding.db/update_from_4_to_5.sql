ALTER TABLE asset_checksum ADD COLUMN additional_info TEXT NOT NULL DEFAULT '';
CREATE INDEX asset_checksum_key ON asset_checksum (asset_type, additional_info);
