// The page installed and offline: a manifest with the Korean name and its
// icons, a first visit whose service worker keeps the site, a second visit
// that plays with the server gone, and a new build whose files replace the
// old ones.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createServer } from 'node:http';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { promisify } from 'node:util';

import { goldenGame, nextRead, openPage, playTranscript, siteInBrowser } from './browser.mjs';

const golden = process.env.YAGU_GOLDEN_DIR;
const source = path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'web');
const site = siteInBrowser();
const browserOf = () => (site.browser ?? site.chromium).browser;
const folders = [];
after(() => Promise.all(folders.map((folder) => rm(folder, { recursive: true, force: true }))));

// A folder served on 127.0.0.1 at the given port (0: any free one), so that
// a later server can take the same origin.
function serveFolder(folder, port = 0) {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript',
        '.css': 'text/css', '.wasm': 'application/wasm', '.png': 'image/png',
        '.webmanifest': 'application/manifest+json', '.woff2': 'font/woff2' };
    const server = createServer(async (request, response) => {
        const name = new URL(request.url, 'http://127.0.0.1').pathname;
        const file = path.join(folder, name === '/' ? 'index.html' : path.basename(name));
        try {
            const body = await readFile(file);
            response.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'text/plain',
                'cache-control': 'no-store' });
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
        port: server.address().port,
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => {
            server.closeAllConnections();
            server.close(done);
        }),
    })));
}

// The names of what the worker keeps, once it has kept the site and
// controls the page.
async function kept(page) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
        { polling: 50, timeout: 15000 }).catch(() => {
        throw new Error('the service worker never took control of the page');
    });
    return page.evaluate(() => caches.keys());
}

const typing = (page) => async (line) => {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
};

async function playsFirstPitches(page) {
    const { lines, transcript } = await goldenGame(golden, 'win');
    await playTranscript(page, lines.slice(0, 6), transcript, typing(page), { whole: false });
}

test('the manifest names the game in Korean, with icons of the sizes it gives', async () => {
    const manifest = JSON.parse(await readFile(path.join(process.env.YAGU_SITE_DIR, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, '야구게임');
    assert.equal(manifest.lang, 'ko');
    for (const icon of manifest.icons) {
        const png = await readFile(path.join(process.env.YAGU_SITE_DIR, icon.src));
        const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
        assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    }
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
});

test('a second visit plays with the network gone, and a new build replaces the old files',
    async () => {
    const folder = await mkdtemp(path.join(tmpdir(), 'yagu-offline-'));
    folders.push(folder);
    await cp(process.env.YAGU_SITE_DIR, folder, { recursive: true });
    let server = await serveFolder(folder);
    const { port, url } = server;
    try {
        const first = await openPage(browserOf(), url, { clock: 20261218 * 1000 });
        await nextRead(first.page, 0);
        const versions = await kept(first.page);
        assert.equal(versions.length, 1);
        assert.match(versions[0], /^yagu-[0-9a-f]{16}$/);
        await first.page.close();
        assert.deepEqual(first.elsewhere, []);
        assert.deepEqual(first.errors, []);

        await server.close();
        const offline = await openPage(browserOf(), url, { clock: 20261218 * 1000 });
        await playsFirstPitches(offline.page);
        assert.deepEqual(await offline.page.evaluate(() => caches.keys()), versions);
        await offline.page.close();

        // A new build: a changed file gives the worker a new version.
        const style = path.join(folder, 'page.css');
        await writeFile(style, `${await readFile(style, 'utf8')}/* a new build */\n`);
        await promisify(execFile)(process.execPath, [path.join(source, 'make_worker.mjs'),
            path.join(source, 'worker.js'), folder]);
        server = await serveFolder(folder, port);
        const updated = await openPage(browserOf(), url);
        await updated.page.waitForFunction(async (old) => {
            const names = await caches.keys();
            return names.length === 1 && names[0] !== old;
        }, { polling: 100, timeout: 15000 }, versions[0]);
        await updated.page.close();

        await server.close();
        const again = await openPage(browserOf(), url, { clock: 20261218 * 1000 });
        assert.match(await again.page.evaluate(() => fetch('page.css').then((response) => response.text())),
            /a new build/);
        await playsFirstPitches(again.page);
        await again.page.close();
    } finally {
        await server.close();
    }
});
