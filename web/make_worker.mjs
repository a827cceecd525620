// Fills in the site's service worker: the list of the site's files and a
// version made from their names and contents, so that any change to the
// site gives a new version.
//   node make_worker.mjs TEMPLATE SITE_FOLDER   (writes SITE_FOLDER/worker.js)
import { createHash } from 'node:crypto';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';

const [template, site] = process.argv.slice(2);
if (!template || !site) {
    console.error('usage: node make_worker.mjs TEMPLATE SITE_FOLDER');
    process.exit(2);
}
const worker = 'worker.js';
const names = (await readdir(site, { withFileTypes: true }))
    .filter((entry) => entry.isFile() && entry.name !== worker)
    .map((entry) => entry.name)
    .sort();
const hash = createHash('sha256');
for (const name of names) {
    hash.update(`${name}\0`);
    hash.update(await readFile(path.join(site, name)));
}
const version = hash.digest('hex').slice(0, 16);
// The site's folder itself is its index page.
const files = JSON.stringify(['./', ...names]);
const text = (await readFile(template, 'utf8'))
    .replace('@VERSION@', version)
    .replace('@FILES@', files);
await writeFile(path.join(site, worker), text);
