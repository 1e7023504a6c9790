// The service worker that lets the page be installed and played offline
// (sw.js, written by the build from sw.js.in). A new version found while
// the page has not been played yet takes over at once (the page starts
// again with it); once the player has begun, it waits for the next start of
// the page.
import { played } from './awake.js';

const SERVICE_WORKER = 'sw.js';

function takeOverIfFresh(worker) {
  if (!worker || played() || !navigator.serviceWorker.controller) return;
  worker.postMessage('take-over');
}

export function register() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  let reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (played() || reloading) return;
    reloading = true;
    location.reload();
  });
  navigator.serviceWorker.register(SERVICE_WORKER).then((registration) => {
    takeOverIfFresh(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') takeOverIfFresh(worker);
      });
    });
  }).catch(() => { /* the page works without it, online */ });
}
