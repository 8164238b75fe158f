'use strict';
// Values the game API shares with the game.

module.exports = {
  campaignCode: 'ferql-zw-mokmql-fvyg-4255',
  apiLangCodes: ['en-US', 'zh-HK', 'zh-CN', 'es-MX', 'th-TH', 'ko-KR', 'ar-EG'],
  resultLangCodes: ['sc', 'tc', 'kr', 'en'],
  loginTypes: ['qspass', 'dunrapass'],
  difficulties: ['easy', 'intermediate', 'hard', 'random'],
};
