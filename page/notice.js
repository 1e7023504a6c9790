// The notice in the panel beside or below the canvas: what the page has to
// say (a save offered, a restore refused, a choice made). It fades after a
// few seconds, or, held, a few seconds after the next key or click for the
// game. Every notice shown is listed in window.cribNotices, for tests (a
// notice fades, its text stays there).
// Page elements it uses (index.html): #notice.
import { byId } from './dom.js';
import { relayout } from './layout.js';

// How long a notice stays up before it fades (page.css sets how long the
// fade takes).
const NOTICE_MS = 3000;

let noticeTimer = null, noticeHeld = false;
window.cribNotices = [];

function fade() {
  byId('notice').classList.add('fading');
  noticeTimer = null;
}

function onFaded(e) {
  const notice = byId('notice');
  if (e.target === notice && notice.classList.contains('fading')) notice.hidden = true;
  relayout();
}

export function start() {
  byId('notice').addEventListener('transitionend', onFaded);
}

// Shows parts (texts and elements).
export function show(parts, held) {
  const notice = byId('notice');
  notice.textContent = '';
  parts.forEach((part) => {
    notice.appendChild(typeof part === 'string' ? document.createTextNode(part) : part);
  });
  notice.classList.remove('fading');
  notice.hidden = false;
  window.cribNotices.push(notice.textContent);
  relayout(notice);
  if (noticeTimer) clearTimeout(noticeTimer);
  noticeTimer = held ? null : setTimeout(fade, NOTICE_MS);
  noticeHeld = held;
}

// The player gave the game input: a held notice starts to time out.
export function release() {
  if (!noticeHeld) return;
  noticeHeld = false;
  noticeTimer = setTimeout(fade, NOTICE_MS);
}
