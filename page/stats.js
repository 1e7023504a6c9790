// "Your games" beside the canvas: the statistics of the games this browser
// has kept, as `--stats` makes them (by the review module), and the link to
// the review of the last finished game.
// Page elements it uses (index.html): #stats with #stats-table and
// #review-link.
import { byId, element } from './dom.js';
import { lastFinished, stats } from './review.js';
import { entries } from './store.js';

const NAMES = { classic: 'Classic', expert: 'Expert' };

function percent(x) { return Math.round(100 * x) + '%'; }
function figure(x) { return x === null ? '–' : x.toFixed(1); }

function statsTable(figures) {
  const names = Object.keys(figures.opponents);
  const table = element('table');
  const head = element('tr');
  head.appendChild(element('th', ''));
  names.forEach((n) => { head.appendChild(element('th', NAMES[n] || n)); });
  table.appendChild(head);
  const row = (label, cell) => {
    const tr = element('tr');
    tr.appendChild(element('th', label));
    names.forEach((n) => { tr.appendChild(element('td', cell(figures.opponents[n]))); });
    table.appendChild(tr);
  };
  row('Games', (o) => o.finished + (o.unfinished ? ' (+' + o.unfinished + ' unfinished)' : ''));
  row('Won – lost', (o) => o.won + ' – ' + o.lost);
  row('Share won', (o) => (o.finished
    ? percent(o.share_won.value) + ' (' + percent(o.share_won.low) + '–' + percent(o.share_won.high) + ')' : '–'));
  row('Skunks given – taken', (o) => o.skunks_given + ' – ' + o.skunks_taken);
  row('Play a hand, you – it', (o) => (o.hands ? figure(o.means.you.play) + ' – ' + figure(o.means.computer.play) : '–'));
  row('Hand, you – it', (o) => (o.hands ? figure(o.means.you.hand) + ' – ' + figure(o.means.computer.hand) : '–'));
  row('Crib, you – it', (o) => (o.hands ? figure(o.means.you.crib) + ' – ' + figure(o.means.computer.crib) : '–'));
  row('Best hand', (o) => (o.best_hand ? o.best_hand.points + ' (' + o.best_hand.cards + ')' : '–'));
  row('Streak, longest', (o) => o.streak.current + ', ' + o.streak.longest);
  return table;
}

let refreshing = null, refreshAgain = false;

// The table again from every record kept; asked while one is being made, it
// is made once more after it.
export function refresh() {
  if (refreshing) {
    refreshAgain = true;
    return refreshing;
  }
  refreshing = entries().then((all) => {
    if (all.length === 0) return null;
    const readable = all.filter((e) => e.problem === undefined);
    return Promise.all([stats(all), lastFinished(readable)]).then(([answer, last]) => {
      byId('review-link').hidden = last === null;
      const place = byId('stats-table');
      place.textContent = '';
      place.appendChild(statsTable(answer.result));
      if (answer.skipped.length) {
        place.appendChild(element('p', answer.skipped.length + ' record' +
          (answer.skipped.length === 1 ? '' : 's') + ' could not be read and ' +
          (answer.skipped.length === 1 ? 'is' : 'are') + ' left out:', 'skipped'));
        // Each by its name and why, as the desktop names them.
        const list = element('ul', undefined, 'skipped');
        answer.skipped.forEach((why) => { list.appendChild(element('li', why)); });
        place.appendChild(list);
      }
      byId('stats').hidden = false;
      window.cribStats = answer;  // for tests
    });
  }).catch((e) => {
    byId('stats-table').textContent = 'The statistics could not be made: ' + e.message;
    byId('stats').hidden = false;
  }).then(() => {
    refreshing = null;
    if (refreshAgain) {
      refreshAgain = false;
      refresh();
    }
  });
  return refreshing;
}
