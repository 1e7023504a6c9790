// The save's two files, RIRO.SAV and its companion RIRO.RST, offered as
// downloads: the notice links to each and each is downloaded.
import { show } from './notice.js';

// The files of the save being offered (gathered until the game yields) and
// the download links of the last save.
let downloads = [], downloadUrls = [];

function downloadLink(name, url) {
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.textContent = name;
  return a;
}

function offerAll() {
  const batch = downloads;
  downloads = [];
  downloadUrls.forEach((url) => { URL.revokeObjectURL(url); });
  downloadUrls = batch.map((d) => d.url);
  const parts = ['Game position saved: '];
  batch.forEach((d, i) => {
    if (i > 0) parts.push(i === batch.length - 1 ? ' and ' : ', ');
    parts.push(downloadLink(d.name, d.url));
  });
  show(parts, false);
  batch.forEach((d) => {
    const a = downloadLink(d.name, d.url);
    document.body.appendChild(a);
    a.click();
    a.remove();
  });
}

// The files of a save arrive one after another while the game runs on;
// they are offered together when it next yields.
export function offer(name, bytes) {
  if (downloads.length === 0) Promise.resolve().then(offerAll);
  downloads.push({
    name: name,
    url: URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }))
  });
}
