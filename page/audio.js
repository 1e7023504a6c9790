// The game's square-wave tones through Web Audio. Browsers let a page sound
// only after the player pressed a key or clicked, so the sound starts then;
// with the sound off in the settings, every tone is silence of its length.
import { settings } from './store.js';

const TONE_VOLUME = 0.12;

let audio = null, volume = null, toneEnd = 0, tonesQueued = 0;

// From a key or a click of the player's.
export function start() {
  if (audio) {
    if (audio.state === 'suspended') audio.resume();
    return;
  }
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  try {
    audio = new Context();
    volume = audio.createGain();
    volume.gain.value = TONE_VOLUME;
    volume.connect(audio.destination);
    toneEnd = 0;
  } catch (e) {
    audio = null;
  }
}

// Each tone starts when the one before it ends (or now, when the queue has
// run dry).
export function tone(hz, seconds) {
  if (!audio) return;
  const begin = Math.max(audio.currentTime, toneEnd);
  toneEnd = begin + seconds;
  // Silence of that length; with the sound off, every tone.
  if (hz <= 0 || 2 * hz > audio.sampleRate || !settings().sound) return;
  const wave = audio.createOscillator();
  wave.type = 'square';
  wave.frequency.value = hz;
  wave.connect(volume);
  wave.start(begin);
  wave.stop(toneEnd);
  tonesQueued += 1;
}

export function stop() {
  if (audio) {
    audio.close().catch(() => {});
    audio = null;
  }
}

// For tests: whether sound may play yet, how many tones were queued and how
// long the queue still sounds.
export function state() {
  return {
    state: audio ? audio.state : 'none',
    tones: tonesQueued,
    queuedSeconds: audio ? Math.max(0, toneEnd - audio.currentTime) : 0
  };
}
