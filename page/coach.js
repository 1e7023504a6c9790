// The coach's panel beside the canvas: "How that hand went" after each
// hand, and at a game's end a link to its review. What the panel shows is
// what the review module decided (the best discards, the player's, the card
// laid that cost most) and its own sentences and legend; the page lays them
// out.
// Page elements it uses (index.html): #coach-panel.
import { byId, element } from './dom.js';
import { relayout } from './layout.js';

function percent(x) { return Math.round(100 * x) + '%'; }
function figure(x) { return x === null ? '–' : x.toFixed(1); }
function signed(x) { return (x >= 0 ? '+' : '') + x.toFixed(2); }
function cards(list) { return list.join(' '); }

function given(measure, amount) {
  return measure === 'win' ? percent(amount) + ' of the chance to win' : amount.toFixed(2) + ' points';
}

// answer: the review module's review of the record's last hand with its
// summary (indexes into the hand's discard options and plays).
export function handPanel(answer) {
  const h = answer.review.hands[answer.review.hands.length - 1];
  const summary = answer.summary;
  const panel = byId('coach-panel');
  panel.textContent = '';
  panel.appendChild(element('h2', 'How that hand went'));
  const d = h.discard;
  if (d) {
    panel.appendChild(element('p', 'Hand ' + h.number + ', ' + (d.crib === 'you' ? 'your' : "the computer's") +
      ' crib; before it you ' + h.score_before.you + ', the computer ' + h.score_before.computer +
      '. You were dealt ' + cards(d.cards) + '.'));
    const table = element('table');
    const head = element('tr');
    ['keep', 'throw', 'hand', 'crib', 'play', d.measure === 'win' ? 'wins' : 'total'].forEach((t) => {
      head.appendChild(element('th', t));
    });
    table.appendChild(head);
    const shown = summary.best.slice();
    if (summary.yours >= 0 && shown.indexOf(summary.yours) < 0) shown.push(summary.yours);
    shown.map((i) => d.options[i]).forEach((o) => {
      const tr = element('tr', undefined, o.chosen ? 'chosen' : '');
      [cards(o.keep), cards(o.throw), figure(o.hand), figure(o.crib), figure(o.play),
        d.measure === 'win' ? percent(o.win) : figure(o.total)].forEach((t) => {
        tr.appendChild(element('td', t));
      });
      table.appendChild(tr);
    });
    // A narrow panel scrolls the table, not the page.
    const scroller = element('div', undefined, 'scroller');
    scroller.appendChild(table);
    panel.appendChild(scroller);
    panel.appendChild(element('p', d.says || (d.given_up > 0
      ? 'Your discard gave up ' + given(d.measure, d.given_up) + '.'
      : 'Your discard was the best one.')));
  }
  const costliest = summary.costliest >= 0 ? h.plays[summary.costliest] : null;
  if (costliest) {
    const said = element('p', undefined, 'costliest');
    said.appendChild(document.createTextNode('The card you laid that cost most: at '));
    said.appendChild(element('span', String(costliest.count), 'count'));
    said.appendChild(document.createTextNode(', ' + costliest.options.map((o) =>
      o.card + ' ' + (costliest.measure === 'win' ? percent(o.value) : signed(o.value)) + (o.chosen ? '*' : '')
    ).join(', ') + '. You laid '));
    said.appendChild(element('span', costliest.chosen, 'laid'));
    said.appendChild(document.createTextNode(': ' + given(costliest.measure, costliest.given_up) + ' given up.'));
    panel.appendChild(said);
    if (costliest.says) panel.appendChild(element('p', costliest.says));
  } else {
    panel.appendChild(element('p', h.plays.length ? 'Every card you laid was the best one.' : 'No card you laid had a choice.'));
  }
  panel.appendChild(element('p', h.says || 'Your chance to win: ' + percent(h.win_chance.before) +
    ' before the hand, ' + percent(h.win_chance.after) + ' after.'));
  const legend = answer.review.legend || [];
  if (legend.length) {
    const how = element('details');
    how.appendChild(element('summary', 'How to read it'));
    const list = element('dl');
    legend.forEach((l) => {
      list.appendChild(element('dt', l.term));
      list.appendChild(element('dd', l.meaning));
    });
    how.appendChild(list);
    panel.appendChild(how);
  }
  panel.hidden = false;
  relayout(panel);
}

export function gamePanel() {
  const panel = byId('coach-panel');
  panel.textContent = '';
  panel.appendChild(element('h2', 'How that game went'));
  const link = element('a', 'The review of this game');
  link.href = 'review.html';
  panel.appendChild(link);
  panel.hidden = false;
  relayout(panel);
}

export function hide() { byId('coach-panel').hidden = true; }
