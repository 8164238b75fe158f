'use strict';
// Accounts of the game API: guests, user name and password accounts, and the accounts of the two
// outside sign-ins. Passwords are kept as salted scrypt hashes, never in clear.

const crypto = require('crypto');
const { newToken } = require('./session');

function hashPassword(password, salt = crypto.randomBytes(16).toString('hex')) {
  return { salt, hash: crypto.scryptSync(password, salt, 32).toString('hex') };
}

function passwordMatches(user, password) {
  if (!user.password) return false;
  const { hash } = hashPassword(password, user.password.salt);
  return crypto.timingSafeEqual(Buffer.from(hash, 'hex'), Buffer.from(user.password.hash, 'hex'));
}

function createUser(state, fields) {
  const userId = state.nextUserId;
  state.nextUserId += 1;
  const user = {
    userId,
    zeb_user_id: userId + 50000,
    username: fields.username || `guest${userId}`,
    displayName: fields.displayName || fields.username || `Guest ${userId}`,
    email: fields.email || (fields.username && fields.username.includes('@') ? fields.username : ''),
    isEmailVerified: false,
    gender: fields.gender || '',
    role: 'student',
    preferredLevel: 1,
    uuid: crypto.randomUUID(),
    isGuest: Boolean(fields.isGuest),
    via: fields.via || 'password',
    password: fields.password ? hashPassword(fields.password) : null,
    campaign: null,
    // Whether the partner publisher's edition may sign in with it ("dunrapass").
    partnerAccess: Boolean(fields.partnerAccess),
  };
  state.users[userId] = user;
  if (!user.isGuest) state.usernames[user.username] = userId;
  return user;
}

function issueToken(state, user) {
  const token = newToken();
  state.tokens[token] = user.userId;
  return token;
}

// The user object the game stores from a login, sign-up, profile or progress reply.
function userObject(user, token) {
  return {
    userToken: token,
    displayName: user.displayName,
    username: user.username,
    userId: user.userId,
    zeb_user_id: user.zeb_user_id,
    preferredLevel: user.preferredLevel,
    uuid: user.uuid,
    email: user.email,
    isEmailVerified: user.isEmailVerified,
    gender: user.gender,
    role: user.role,
  };
}

module.exports = { createUser, issueToken, passwordMatches, userObject };
