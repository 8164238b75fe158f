'use strict';
// Request body parsing shared by every route: JSON, URL-encoded and multipart forms land in
// req.body; the raw text of non-multipart bodies stays in req.rawBody for the echo route.

const express = require('express');
const multer = require('multer');

function keepRaw(req, res, buffer) {
  req.rawBody = buffer.toString('utf8');
}

function parseBodies() {
  const router = express.Router();
  const limit = '10mb';
  router.use(express.json({ limit, verify: keepRaw }));
  router.use(express.urlencoded({ extended: false, limit, verify: keepRaw }));
  router.use(multer({ limits: { fieldSize: 10 * 1024 * 1024 } }).none());
  router.use(express.text({ type: () => true, limit, verify: keepRaw }));
  return router;
}

module.exports = { parseBodies };
