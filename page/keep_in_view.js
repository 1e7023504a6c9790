// In a panel beside the board that is too short for all it holds (a phone
// on its side), the scores and the touch bar stay at its top while the rest
// (the coach's panel, the settings, the help) scrolls under them; what the
// page scrolls into sight lands below them. The style sheet makes them
// stick (body.beside); this keeps it told how tall they are.
// Page elements it uses (index.html): #side, #table, #touchbar.
import { byId } from './dom.js';

function measure() {
  const side = byId('side'), table = byId('table'), bar = byId('touchbar');
  const tableHeight = table.offsetHeight;
  const barHeight = bar.hidden ? 0 : bar.offsetHeight;
  side.style.setProperty('--table-height', tableHeight + 'px');
  side.style.setProperty('--kept-height', tableHeight + barHeight + 'px');
}

export function start() {
  if (typeof ResizeObserver !== 'function') return;
  const watch = new ResizeObserver(measure);
  watch.observe(byId('table'));
  watch.observe(byId('touchbar'));
}
