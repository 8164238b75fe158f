'use strict';
// GET /health: the server is up (the start script and `run` wait for it).

module.exports = function register(app) {
  app.get('/health', (req, res) => {
    res.json({ status: 'ok' });
  });
};
