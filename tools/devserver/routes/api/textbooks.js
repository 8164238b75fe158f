'use strict';
// The classroom textbooks the server hands out, read once at start from their sources:
// data/classroom/textbooks/lessons.txt (lessons, chapters, books), <book>.txt (a book's titles in
// the seven languages and its pages, drawn by tools/images/make_classroom_textbooks.py into
// data/Images/Server/Textbooks/<book>/), missions.json and missions/<mission>.json (each book's
// missions and their maps, written by tools/curriculum/build_content.py), team_missions.json and
// team/<mission>.json (each book's two- or four-player mission, authored by hand and played by
// `contentcheck --team-questions`; the model answers stay on the server).

const fs = require('fs');
const path = require('path');

const folder = path.resolve(__dirname, '../../../../data/classroom/textbooks');
const titleLanguages = { 'en-US': 'en_US', 'zh-HK': 'zh_HK', 'zh-CN': 'zh_CN', 'es-MX': 'es_MX', 'th-TH': 'th_TH', 'ko-KR': 'ko_KR', 'ar-EG': 'ar_EG' };

function readBook(uuid, lessonId, chapterId) {
  const titles = {};
  const pages = [];
  for (const line of fs.readFileSync(path.join(folder, `${uuid}.txt`), 'utf8').split('\n')) {
    const title = /^title (\S+) (.+)$/.exec(line);
    if (title) titles[title[1]] = title[2].trim();
    if (/^page /.test(line)) pages.push({ mission: null });
    const mission = /^\s+mission (\d+)\s*$/.exec(line);
    if (mission && pages.length > 0) pages[pages.length - 1].mission = Number(mission[1]);
  }
  return { uuid, lessonId, chapterId, titles, name: titles.en_US || uuid, pages };
}

// Each book's team mission joins its list as the mission records carry it; a team mission naming
// a book the lessons lack is a fault in the sources, so the server refuses to start.
function addTeamMissions(books, maps) {
  const index = JSON.parse(fs.readFileSync(path.join(folder, 'team_missions.json'), 'utf8'));
  for (const mission of index.questions) {
    const book = books.find((candidate) => candidate.uuid === mission.book);
    if (!book) throw new Error(`team mission ${mission.uuid} names no book of the lessons (${mission.book})`);
    book.questions.push(mission.uuid);
    book.missionRecords.push({
      uuid: mission.uuid, name: mission.name, order: mission.order, difficulty: mission.difficulty,
      noOfPlayers: mission.players, info: mission.info,
    });
    maps[mission.uuid] = JSON.parse(fs.readFileSync(path.join(folder, index.mapFolder, mission.file), 'utf8'));
  }
}

function readContent() {
  const missions = JSON.parse(fs.readFileSync(path.join(folder, 'missions.json'), 'utf8'));
  const lessons = [];
  const books = [];
  for (const line of fs.readFileSync(path.join(folder, 'lessons.txt'), 'utf8').split('\n')) {
    const [keyword, id, ...rest] = line.trim().split(/\s+/);
    if (keyword === 'lesson') {
      lessons.push({ id: Number(id), name: rest.join(' '), chapters: [] });
    } else if (keyword === 'chapter') {
      lessons[lessons.length - 1].chapters.push({ id: Number(id), name: rest.join(' '), books: [] });
    } else if (keyword === 'book') {
      const lesson = lessons[lessons.length - 1];
      const chapter = lesson.chapters[lesson.chapters.length - 1];
      const book = readBook(id, lesson.id, chapter.id);
      book.questions = (missions[id] || []).map((record) => record.uuid);
      book.missionRecords = [...(missions[id] || [])];
      chapter.books.push(book);
      books.push(book);
    }
  }
  const maps = {};
  for (const book of books) {
    for (const uuid of book.questions) {
      maps[uuid] = JSON.parse(fs.readFileSync(path.join(folder, 'missions', `${uuid}.json`), 'utf8'));
    }
  }
  addTeamMissions(books, maps);
  return { lessons, books, maps };
}

// The book's title in the asker's language (a long code such as "en-US"), else in English.
function titleIn(book, lang) {
  return book.titles[titleLanguages[lang]] || book.name;
}

module.exports = { textbooks: readContent(), titleIn };
