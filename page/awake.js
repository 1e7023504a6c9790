// The screen kept on while a game is played: from the player's first key or
// tap the page asks for a screen wake lock, asks again when the page is
// shown again, and lets it go when the game ends.

let playing = false;  // the player has given the game input
let over = false;     // the game has ended
let wakeLock = null;  // the lock, 'asking', or null

function keepAwake() {
  if (!playing || over || wakeLock || document.visibilityState !== 'visible') return;
  if (!navigator.wakeLock || !navigator.wakeLock.request) return;
  wakeLock = 'asking';
  navigator.wakeLock.request('screen').then((lock) => {
    if (over) {
      lock.release();
      wakeLock = null;
      return;
    }
    wakeLock = lock;
    // The browser lets it go when the page is hidden; asked again on return.
    lock.addEventListener('release', () => { wakeLock = null; });
  }, () => { wakeLock = null; });
}

function onInput() {
  playing = true;
  keepAwake();
}

export function start() {
  window.addEventListener('keydown', onInput, true);
  window.addEventListener('pointerdown', onInput, true);
  document.addEventListener('visibilitychange', keepAwake);
}

// Whether the player has given the game any input yet.
export function played() { return playing; }

export function ended() {
  over = true;
  if (wakeLock && wakeLock !== 'asking') wakeLock.release().catch(() => {});
  wakeLock = null;
}

// For tests: whether the screen is being kept on.
export function awake() { return wakeLock !== null && wakeLock !== 'asking'; }
