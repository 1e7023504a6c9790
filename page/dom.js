// Small helpers over the page's elements, shared by its modules.

export function byId(id) { return document.getElementById(id); }

export function element(tag, text, className) {
  const e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  if (className) e.className = className;
  return e;
}

// A touch screen: the touch bar (and, at a count, the number pad) shows.
export function isTouchScreen() {
  const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  return coarse || (navigator.maxTouchPoints || 0) > 0;
}
