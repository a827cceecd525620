// The whole site, its font included, within its budget: at most 150 KB
// gzipped (level 9), file by file, as it goes over the network.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

// The site where CTest says, or else where the web preset builds it.
const site = process.env.YAGU_SITE_DIR ??
    path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'build', 'web', 'site');

test('the whole site is at most 150 KB gzipped', async () => {
    const names = await readdir(site);
    let total = 0;
    for (const name of names) total += gzipSync(await readFile(path.join(site, name)), { level: 9 }).length;
    assert.ok(names.includes('terminal-font.woff2'), 'the font is part of the site');
    assert.ok(total <= 150 * 1024, `${(total / 1024).toFixed(1)} KB gzipped`);
});
