// The player's companion beside the canvas (CribCompanion): the settings
// (pace, sound, the coach), the statistics of the games this browser has
// kept, the review of the last finished game (review.html) and, with the
// coach on, "How that hand went" after each hand. The records come from the
// game at the end of every hand (CribWeb.recordKept) and are kept by
// CribStore; the figures come from the review worker, run only after the
// game's first frame and only when there are records, so the game never
// waits on any of it.
//
// Page elements it uses (index.html): #settings with its pace radios,
// #sound and #coach; #stats with #stats-table and #review-link;
// #coach-panel.
var CribCompanion = (function () {
  'use strict';

  var NAMES = { classic: 'Classic', expert: 'Expert' };
  var refreshing = null, refreshAgain = false;
  var storeFailed = false;

  function byId(id) { return document.getElementById(id); }

  function element(tag, text, className) {
    var e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }

  function percent(x) { return Math.round(100 * x) + '%'; }
  function figure(x) { return x === null ? '–' : x.toFixed(1); }
  function signed(x) { return (x >= 0 ? '+' : '') + x.toFixed(2); }

  // ---- the settings ---------------------------------------------------------------

  function showSettings() {
    var s = CribStore.settings();
    Array.prototype.forEach.call(document.querySelectorAll('#settings input[name="pace"]'), function (input) {
      input.checked = input.value === s.pace;
    });
    byId('sound').checked = s.sound;
    byId('coach').checked = s.coach;
  }

  function onSettingChanged() {
    var pace = document.querySelector('#settings input[name="pace"]:checked');
    var s = { pace: pace ? pace.value : 'normal', sound: byId('sound').checked, coach: byId('coach').checked };
    if (!CribStore.storeSettings(s)) CribWeb.notice('The settings cannot be kept in this browser: they hold for this visit only.');
    if (!s.coach) byId('coach-panel').hidden = true;
  }

  // ---- the statistics -------------------------------------------------------------

  function statsTable(stats) {
    var names = Object.keys(stats.opponents);
    var table = element('table');
    var head = element('tr');
    head.appendChild(element('th', ''));
    names.forEach(function (n) { head.appendChild(element('th', NAMES[n] || n)); });
    table.appendChild(head);
    var row = function (label, cell) {
      var tr = element('tr');
      tr.appendChild(element('th', label));
      names.forEach(function (n) { tr.appendChild(element('td', cell(stats.opponents[n]))); });
      table.appendChild(tr);
    };
    row('Games', function (o) { return o.finished + (o.unfinished ? ' (+' + o.unfinished + ' unfinished)' : ''); });
    row('Won – lost', function (o) { return o.won + ' – ' + o.lost; });
    row('Share won', function (o) {
      return o.finished ? percent(o.share_won.value) + ' (' + percent(o.share_won.low) + '–' + percent(o.share_won.high) + ')' : '–';
    });
    row('Skunks given – taken', function (o) { return o.skunks_given + ' – ' + o.skunks_taken; });
    row('Play a hand, you – it', function (o) { return o.hands ? figure(o.means.you.play) + ' – ' + figure(o.means.computer.play) : '–'; });
    row('Hand, you – it', function (o) { return o.hands ? figure(o.means.you.hand) + ' – ' + figure(o.means.computer.hand) : '–'; });
    row('Crib, you – it', function (o) { return o.hands ? figure(o.means.you.crib) + ' – ' + figure(o.means.computer.crib) : '–'; });
    row('Best hand', function (o) { return o.best_hand ? o.best_hand.points + ' (' + o.best_hand.cards + ')' : '–'; });
    row('Streak, longest', function (o) { return o.streak.current + ', ' + o.streak.longest; });
    return table;
  }

  // The table again from every record kept; asked while one is being made,
  // it is made once more after it.
  function refreshStats() {
    if (refreshing) {
      refreshAgain = true;
      return refreshing;
    }
    refreshing = CribStore.entries().then(function (entries) {
      if (entries.length === 0) return null;
      var finished = entries.some(function (r) { return r.text !== undefined && /\nend winner /.test(r.text); });
      byId('review-link').hidden = !finished;
      return CribStore.stats(entries).then(function (answer) {
        var place = byId('stats-table');
        place.textContent = '';
        place.appendChild(statsTable(answer.result));
        if (answer.skipped.length) {
          place.appendChild(element('p', answer.skipped.length + ' record' +
            (answer.skipped.length === 1 ? '' : 's') + ' could not be read and ' +
            (answer.skipped.length === 1 ? 'is' : 'are') + ' left out:', 'skipped'));
          // Each by its name and why, as the desktop names them.
          var list = element('ul', undefined, 'skipped');
          answer.skipped.forEach(function (why) { list.appendChild(element('li', why)); });
          place.appendChild(list);
        }
        byId('stats').hidden = false;
        window.cribStats = answer;  // for tests
      });
    }).catch(function (e) {
      byId('stats-table').textContent = 'The statistics could not be made: ' + e.message;
      byId('stats').hidden = false;
    }).then(function () {
      refreshing = null;
      if (refreshAgain) {
        refreshAgain = false;
        refreshStats();
      }
    });
    return refreshing;
  }

  // ---- the coach after a hand -------------------------------------------------------

  function cards(list) { return list.join(' '); }

  function handPanel(review) {
    var h = review.hands[review.hands.length - 1];
    var panel = byId('coach-panel');
    panel.textContent = '';
    panel.appendChild(element('h2', 'How that hand went'));
    var d = h.discard;
    if (d) {
      panel.appendChild(element('p', 'Hand ' + h.number + ', ' + (d.crib === 'you' ? 'your' : "the computer's") +
        ' crib; before it you ' + h.score_before.you + ', the computer ' + h.score_before.computer +
        '. You were dealt ' + cards(d.cards) + '.'));
      var table = element('table');
      var head = element('tr');
      ['keep', 'throw', 'hand', 'crib', 'play', d.measure === 'win' ? 'wins' : 'total'].forEach(function (t) {
        head.appendChild(element('th', t));
      });
      table.appendChild(head);
      var shown = d.options.slice(0, 3);
      d.options.forEach(function (o) { if (o.chosen && shown.indexOf(o) < 0) shown.push(o); });
      shown.forEach(function (o) {
        var tr = element('tr', undefined, o.chosen ? 'chosen' : '');
        [cards(o.keep), cards(o.throw), figure(o.hand), figure(o.crib), figure(o.play),
          d.measure === 'win' ? percent(o.win) : figure(o.total)].forEach(function (t) {
          tr.appendChild(element('td', t));
        });
        table.appendChild(tr);
      });
      // A narrow panel scrolls the table, not the page.
      var scroller = element('div', undefined, 'scroller');
      scroller.appendChild(table);
      panel.appendChild(scroller);
      panel.appendChild(element('p', d.given_up > 0
        ? 'Your discard gave up ' + (d.measure === 'win' ? percent(d.given_up) + ' of the chance to win.' : d.given_up.toFixed(2) + ' points.')
        : 'Your discard was the best one.'));
    }
    var costliest = null;
    h.plays.forEach(function (p) { if (p.given_up > 0 && (!costliest || p.given_up > costliest.given_up)) costliest = p; });
    if (costliest) {
      var said = element('p', undefined, 'costliest');
      said.appendChild(document.createTextNode('The card you laid that cost most: at '));
      said.appendChild(element('span', String(costliest.count), 'count'));
      said.appendChild(document.createTextNode(', ' + costliest.options.map(function (o) {
        return o.card + ' ' + (costliest.measure === 'win' ? percent(o.value) : signed(o.value)) + (o.chosen ? '*' : '');
      }).join(', ') + '. You laid '));
      said.appendChild(element('span', costliest.chosen, 'laid'));
      said.appendChild(document.createTextNode(': ' +
        (costliest.measure === 'win' ? percent(costliest.given_up) + ' of the chance to win' : costliest.given_up.toFixed(2) + ' points') +
        ' given up.'));
      panel.appendChild(said);
    } else {
      panel.appendChild(element('p', h.plays.length ? 'Every card you laid was the best one.' : 'No card you laid had a choice.'));
    }
    panel.appendChild(element('p', 'Your chance to win: ' + percent(h.win_chance.before) + ' before the hand, ' +
      percent(h.win_chance.after) + ' after.'));
    panel.hidden = false;
    CribApp.relayout(panel);
  }

  function gamePanel() {
    var panel = byId('coach-panel');
    panel.textContent = '';
    panel.appendChild(element('h2', 'How that game went'));
    var link = element('a', 'The review of this game');
    link.href = 'review.html';
    panel.appendChild(link);
    panel.hidden = false;
    CribApp.relayout(panel);
  }

  return {
    start: function () {
      showSettings();
      Array.prototype.forEach.call(document.querySelectorAll('#settings input'), function (input) {
        input.addEventListener('change', onSettingChanged);
      });
      byId('settings').hidden = false;
    },

    // After the game's first frame: the statistics of earlier visits.
    afterFirstFrame: function () { refreshStats(); },

    recordKept: function (name, text) {
      var over = /\nend winner /.test(text);
      var handEnded = /\nscore you \d+ computer \d+\n$/.test(text) && /\nshow crib /.test(text);
      CribStore.keepRecord(name, text).then(function (ok) {
        if (!ok && !storeFailed) {
          storeFailed = true;
          CribWeb.notice('The games cannot be kept in this browser: this one goes on unrecorded.');
        }
        if (ok && over) refreshStats();
      });
      if (!CribStore.settings().coach) return;
      if (over) {
        gamePanel();
      } else if (handEnded) {
        CribStore.review(text, 'hand').then(function (answer) { handPanel(answer.result); },
          function () { byId('coach-panel').hidden = true; });
      }
    },

    // For tests: the statistics made again from the records kept.
    refresh: refreshStats
  };
})();
