// The review module (cribbage-review.js, run in a worker by
// review_worker.js): whatever the page needs to know of the records it
// keeps is asked of it, the same C++ code as the desktop's: what a record
// is, the statistics, the last finished game, the review. The worker is
// started on first use; its requests are answered in turn.

const REVIEW_WORKER = 'review_worker.js';

// Once the review worker has its module, the service worker is asked to
// keep it for later visits (it is not kept before: a player with no games
// never fetches it).
let reviewKept = false;
function keepReview() {
  if (reviewKept || !navigator.serviceWorker) return;
  reviewKept = true;
  navigator.serviceWorker.getRegistration().then((r) => {
    if (r && r.active) r.active.postMessage('keep-review');
  }).catch(() => {});
}

let worker = null, nextId = 1, pending = {};
function ask(message) {
  if (!worker) {
    worker = new Worker(REVIEW_WORKER, { type: 'module' });
    worker.onmessage = (e) => {
      keepReview();
      const p = pending[e.data.id];
      delete pending[e.data.id];
      if (!p) return;
      if (e.data.error !== undefined) p.reject(new Error(e.data.error));
      else p.resolve(e.data);
    };
    worker.onerror = (e) => {
      const all = pending;
      pending = {};
      Object.keys(all).forEach((id) => { all[id].reject(new Error(e.message || 'the review could not run')); });
    };
  }
  message.id = nextId++;
  return new Promise((resolve, reject) => {
    pending[message.id] = { resolve: resolve, reject: reject };
    worker.postMessage(message);
  });
}

// The statistics of entries (as the store gives them): resolves
// { result, skipped }, skipped naming every entry left out and why
// ("NAME: line N: reason"), each counted in result.skipped.
export function stats(entries) { return ask({ op: 'stats', records: entries }); }

// The same with each opponent's progress and the charts of "Your games":
// resolves { result, charts, skipped, made } (review_worker.js). The games
// without a coach's figure kept are reviewed for it first, in the worker.
export function progress(entries) { return ask({ op: 'progress', records: entries }); }

// The review of a record, form 'json', 'hand' (its last hand, with what
// "How that hand went" shows of it) or 'html': resolves { result }; rejects
// with the reason it cannot be reviewed.
export function review(text, form) { return ask({ op: 'review', text: text, form: form }); }

// What a record is: resolves { reads, problem, finished, winner, opponent,
// hands, hand_complete } (docs/web.md).
export function about(text) { return ask({ op: 'about', text: text }).then((a) => a.result); }

// The last finished game of records ([{ name, text }] in the order played):
// resolves the one chosen, or null.
export function lastFinished(records) {
  if (records.length === 0) return Promise.resolve(null);
  return ask({ op: 'last-finished', texts: records.map((r) => r.text) })
    .then((a) => (a.result >= 0 ? records[a.result] : null));
}
