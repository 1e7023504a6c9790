// "Your games" beside the canvas: the statistics of the games this browser
// has kept, as `--stats` makes them (by the review module), the player's
// progress over the last 10, 50 and all games with its three charts, as
// `--stats --html` draws them, and the link to the review of the last
// finished game. The table shows at once; the progress needs the coach's
// figure of every finished game, made in the review worker for the games
// that have none kept yet, and shows when it is ready.
// Page elements it uses (index.html): #stats with #stats-table,
// #stats-progress and #review-link.
import { byId, element } from './dom.js';
import { lastFinished, progress, stats } from './review.js';
import { entries } from './store.js';

const NAMES = { classic: 'Classic', expert: 'Expert' };

function percent(x) { return Math.round(100 * x) + '%'; }
function figure(x) { return x === null ? '–' : x.toFixed(1); }

function statsTable(figures) {
  const names = Object.keys(figures.opponents);
  const table = element('table');
  const head = element('tr');
  head.appendChild(element('td'));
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

// ---- the progress ------------------------------------------------------------

// A figure with its decimals, never "-0.0".
function num(v, decimals) {
  const s = v.toFixed(decimals);
  return /^-0(\.0*)?$/.test(s) ? s.slice(1) : s;
}

// A row of figures under its heading; cells are texts.
function tableRow(cells, headCells) {
  const tr = element('tr');
  cells.forEach((c, i) => {
    const cell = element(i < headCells ? 'th' : 'td', c);
    if (i < headCells) cell.scope = 'row';
    tr.appendChild(cell);
  });
  return tr;
}

function figuresTable(caption, heads, rows) {
  const table = element('table');
  table.appendChild(element('caption', caption));
  const head = element('tr');
  heads.forEach((h) => {
    const th = element(h ? 'th' : 'td', h);
    if (h) th.scope = 'col';
    head.appendChild(th);
  });
  const thead = element('thead');
  thead.appendChild(head);
  table.appendChild(thead);
  const body = element('tbody');
  rows.forEach((r) => { body.appendChild(tableRow(r, 1)); });
  table.appendChild(body);
  return table;
}

// The last 10, the last 50 and all finished games (a column once there are
// that many), as --stats prints them.
function trendTable(p) {
  const windows = [p.last_10, p.last_50, p.all];
  const row = (label, of) => [label, ...windows.map((w) => (w === null ? '–' : of(w)))];
  const given = (v, scale = 1) => (v === null ? '–' : num(v * scale, 2));
  const table = figuresTable('Your progress: finished games', ['', 'last 10', 'last 50', 'all'], [
    row('games', (w) => String(w.games)),
    row('share won', (w) => num(100 * w.share_won, 1) + '%'),
    row('games reviewed', (w) => String(w.reviewed)),
    row('points given up a game', (w) => given(w.points_given_up_a_game)),
    row('points given up a hand', (w) => given(w.points_given_up_a_hand)),
    row('chance to win given up a game', (w) => given(w.chance_given_up_a_game, 100)),
  ]);
  table.className = 'trend';
  return table;
}

// The charts' frame, as the native page draws it: 360 by 200 units, the
// plot inside the margins, scaled to the panel's width.
const SVG = 'http://www.w3.org/2000/svg';
const W = 360, H = 200, LEFT = 44, RIGHT = 10, TOP = 12, BOTTOM = 36;
function xAt(i, n) { return n <= 1 ? LEFT + (W - LEFT - RIGHT) / 2 : LEFT + (W - LEFT - RIGHT) * i / (n - 1); }
function yAt(v, top) { return TOP + (H - TOP - BOTTOM) * (1 - v / top); }

function svg(tag, attrs, text) {
  const e = document.createElementNS(SVG, tag);
  Object.keys(attrs).forEach((k) => { e.setAttribute(k, attrs[k]); });
  if (text !== undefined) e.textContent = text;
  return e;
}

let chartCount = 0;

// The chart's picture, named by its title for a screen reader (which reads
// the figures in the table beside it).
function chartFrame(title) {
  const id = 'chart-' + (++chartCount);
  const s = svg('svg', { viewBox: '0 0 ' + W + ' ' + H, role: 'img', 'aria-labelledby': id });
  s.appendChild(svg('title', { id: id }, title));
  return s;
}

function line(x1, y1, x2, y2, cls) {
  return svg('line', { x1: num(x1, 1), y1: num(y1, 1), x2: num(x2, 1), y2: num(y2, 1), class: cls });
}

function label(x, y, text, anchor, extra) {
  return svg('text', { x: num(x, 1), y: num(y, 1), 'text-anchor': anchor, ...extra }, text);
}

// The axes: the figure's ticks on the left, the games below.
function axes(s, top, ticks, unit, decimals, yTitle, xLeft, xRight, xTitle) {
  ticks.forEach((t) => {
    s.appendChild(line(LEFT, yAt(t, top), W - RIGHT, yAt(t, top), 'grid'));
    s.appendChild(label(LEFT - 4, yAt(t, top) + 4, num(t, decimals) + unit, 'end'));
  });
  s.appendChild(line(LEFT, H - BOTTOM, W - RIGHT, H - BOTTOM, 'axis'));
  s.appendChild(label(LEFT, H - BOTTOM + 14, xLeft, 'start'));
  s.appendChild(label(W - RIGHT, H - BOTTOM + 14, xRight, 'end'));
  s.appendChild(label((LEFT + W - RIGHT) / 2, H - 4, xTitle, 'middle'));
  const mid = (TOP + H - BOTTOM) / 2;
  s.appendChild(label(10, mid, yTitle, 'middle', { transform: 'rotate(-90 10 ' + num(mid, 0) + ')' }));
}

// A mark of the series: a circle or a square, told apart by shape as well
// as by colour.
function mark(shape, x, y) {
  if (shape === 'circle') return svg('circle', { cx: num(x, 1), cy: num(y, 1), r: '3.5', class: 'mark' });
  return svg('rect', { x: num(x - 3.5, 1), y: num(y - 3.5, 1), width: '7', height: '7', class: 'mark' });
}

// The legend's swatch: the mark it stands for.
function swatch(draw) {
  const s = svg('svg', { viewBox: '0 0 24 12', class: 'swatch', 'aria-hidden': 'true' });
  s.appendChild(draw);
  return s;
}

function legend(items) {
  const list = element('ul', undefined, 'legend');
  items.forEach(([draw, words]) => {
    const li = element('li');
    li.appendChild(swatch(draw));
    li.appendChild(document.createTextNode(' ' + words));
    list.appendChild(li);
  });
  return list;
}

// "game 3", "games 5 to 8": the games a mark stands for.
function gamesWords(point) {
  return point.games === 1 ? 'game ' + point.first
    : 'games ' + point.first + ' to ' + (point.first + point.games - 1);
}

// The chart's figures as a table, for a screen reader and for a reader who
// wants the numbers, folded away under the chart.
function figuresBelow(title, heads, rows) {
  const d = element('details', undefined, 'chart-figures');
  d.appendChild(element('summary', 'The figures of “' + title + '”'));
  d.appendChild(figuresTable(title, heads, rows));
  return d;
}

// A chart over time (the share won, the points given up), its series and
// words from the review module (records::shareSeries, givenUpSeries).
function overTimeChart(c, chart, shape, meaning, valueHead, valueText) {
  const fig = element('figure', undefined, 'chart');
  const s = chartFrame(c.title);
  axes(s, c.top, c.ticks, c.unit, c.decimals, c.y_title, c.first, c.last, c.x_title);
  if (c.overall !== null) s.appendChild(line(LEFT, yAt(c.overall, c.top), W - RIGHT, yAt(c.overall, c.top), 'overall'));
  let d = '', open = false;
  c.values.forEach((v, i) => {
    if (v === null) {
      open = false;
      return;
    }
    d += (d ? ' ' : '') + (open ? 'L' : 'M') + num(xAt(i, c.values.length), 1) + ' ' + num(yAt(v, c.top), 1);
    open = true;
  });
  if (d) s.appendChild(svg('path', { d: d, class: 'line' }));
  c.values.forEach((v, i) => {
    if (v !== null) s.appendChild(mark(shape, xAt(i, c.values.length), yAt(v, c.top)));
  });
  fig.appendChild(s);
  const caption = element('figcaption');
  caption.appendChild(element('p', meaning, 'meaning'));
  const items = [[mark(shape, 12, 6), c.legend]];
  if (c.overall !== null) items.push([line(0, 6, 24, 6, 'overall'), c.overall_legend]);
  caption.appendChild(legend(items));
  if (c.note) caption.appendChild(element('p', c.note, 'note'));
  fig.appendChild(caption);
  const rows = c.values.map((v, i) => [gamesWords(chart[i]), v === null ? 'not reviewed' : valueText(v)]);
  return [fig, figuresBelow(c.title, ['games', valueHead], rows)];
}

// The points a hand by phase: the player's bars solid, the computer's
// hatched.
function phaseChart(b) {
  const title = 'Points a hand by phase';
  const fig = element('figure', undefined, 'chart');
  const s = chartFrame(title);
  axes(s, b.top, b.ticks, '', 1, 'points a hand', '', '', 'the phase of the hand');
  const band = (W - LEFT - RIGHT) / 3;
  b.phases.forEach((phase, i) => {
    const x0 = LEFT + band * i + band * 0.15, bar = band * 0.32;
    [b.you[i], b.computer[i]].forEach((v, side) => {
      const x = x0 + side * (bar + band * 0.06), y = yAt(v, b.top);
      s.appendChild(svg('rect', {
        x: num(x, 1), y: num(y, 1), width: num(bar, 1), height: num(H - BOTTOM - y, 1),
        class: side === 0 ? 'you' : 'computer',
      }));
      s.appendChild(label(x + bar / 2, y - 3, num(v, 1), 'middle'));
    });
    s.appendChild(label(LEFT + band * (i + 0.5), H - BOTTOM + 14, phase, 'middle'));
  });
  fig.appendChild(s);
  const caption = element('figcaption');
  caption.appendChild(element('p', 'Points a hand by phase: where your points come from, beside the ' +
    'computer\'s. Where your bar is the shorter, that part of the hand is the one to study.', 'meaning'));
  const bar = (cls) => svg('rect', { x: '4', y: '1', width: '16', height: '10', class: cls });
  caption.appendChild(legend([[bar('you'), 'you (solid bars)'], [bar('computer'), 'the computer (hatched bars)']]));
  caption.appendChild(element('p', b.note, 'note'));
  fig.appendChild(caption);
  const rows = b.phases.map((phase, i) => [phase, num(b.you[i], 1), num(b.computer[i], 1)]);
  return [fig, figuresBelow(title, ['phase', 'you', 'the computer'], rows)];
}

// The hatching of the computer's bars, once for all the charts.
function hatching() {
  const s = svg('svg', { width: '0', height: '0', class: 'defs', 'aria-hidden': 'true' });
  const defs = svg('defs', {});
  const p = svg('pattern', {
    id: 'stats-hatch', width: '6', height: '6', patternUnits: 'userSpaceOnUse', patternTransform: 'rotate(45)',
  });
  p.appendChild(svg('rect', { width: '6', height: '6', class: 'hatch-ground' }));
  p.appendChild(svg('line', { x1: '0', y1: '0', x2: '0', y2: '6', class: 'hatch-line' }));
  defs.appendChild(p);
  s.appendChild(defs);
  return s;
}

function drawProgress(answer) {
  const place = byId('stats-progress');
  place.textContent = '';
  chartCount = 0;
  place.appendChild(hatching());
  Object.keys(answer.charts).forEach((name) => {
    const c = answer.charts[name], o = answer.result.opponents[name];
    const section = element('section', undefined, 'progress');
    section.appendChild(element('h2', c.title));
    if (c.share) {
      section.appendChild(trendTable(o.progress));
      section.appendChild(element('p', 'A column shows once there are that many finished games. Points given up: ' +
        'what your choices cost against the coach\'s best, in points; near the end of a game the coach ' +
        'weighs the chance to win instead, given up in points of the chance (a point is one hundredth ' +
        'of it).', 'note'));
      overTimeChart(c.share, o.progress.chart, 'circle', 'Share won: higher is better. A line that climbs ' +
        'to the right means you win more of your games than you did.', 'share won',
      (v) => num(v, 1) + '%').forEach((e) => { section.appendChild(e); });
      overTimeChart(c.given_up, o.progress.chart, 'square', 'Points given up a game: lower is better. A line ' +
        'that falls to the right means your choices come closer to the coach\'s.', 'points given up a game',
      (v) => num(v, 2)).forEach((e) => { section.appendChild(e); });
    } else {
      section.appendChild(element('p', 'No finished game yet: the progress and its charts come with the first.'));
    }
    if (c.phase) phaseChart(c.phase).forEach((e) => { section.appendChild(e); });
    place.appendChild(section);
  });
}

let refreshing = null, again = null;

// The table again from every record kept, then the progress; asked while
// they are being made, they are made once more after them, and the answer
// waits for that (what was kept since is in it). Resolves once both are
// shown (window.cribStats then holds the statistics with the progress).
export function refresh() {
  if (refreshing) {
    if (!again) again = refreshing.then(() => { again = null; return refresh(); });
    return again;
  }
  refreshing = makeAndShow().finally(() => { refreshing = null; });
  return refreshing;
}

function makeAndShow() {
  return entries().then((all) => {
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
      window.cribTable = answer;  // for tests
      const charts = byId('stats-progress');
      if (!charts.firstChild) {
        charts.appendChild(element('p', 'Your progress and its charts follow once the coach has looked over ' +
          'your finished games.', 'waiting'));
      }
      return progress(all).then((made) => {
        drawProgress(made);
        window.cribStats = made;  // for tests
      }).catch((e) => {
        charts.textContent = '';
        charts.appendChild(element('p', 'Your progress could not be made: ' + e.message, 'skipped'));
      });
    });
  }).catch((e) => {
    byId('stats-table').textContent = 'The statistics could not be made: ' + e.message;
    byId('stats').hidden = false;
  });
}
