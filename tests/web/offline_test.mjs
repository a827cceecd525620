// The page installed and offline: a manifest with the Korean name and its
// icons, a first visit whose service worker keeps the site (and never
// itself), a second visit that takes the site from what was kept and plays
// with the server gone, a new build whose files replace the old ones, and
// two copies of the site on one host that each keep their own.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cp, mkdir, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import {
    goldenDir, goldenGame, nextRead, openPage, playTranscript, serveSite, siteDir, siteInBrowser,
} from './browser.mjs';

const source = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');
const site = siteInBrowser();
const browserOf = () => site.browser.browser;
const folders = [];
after(() => Promise.all(folders.map((folder) => rm(folder, { recursive: true, force: true }))));

async function scratch() {
    const folder = await mkdtemp(path.join(tmpdir(), 'yagu-offline-'));
    folders.push(folder);
    return folder;
}

// The site built again in place, with a change to one of its files: the
// worker gets a new version.
async function rebuilt(folder) {
    const style = path.join(folder, 'page.css');
    await writeFile(style, `${await readFile(style, 'utf8')}/* a new build */\n`);
    await promisify(execFile)(process.execPath, [path.join(source, 'make_worker.mjs'),
        path.join(source, 'worker.js'), folder]);
}

// Once the worker has kept the site and controls the page: the names of
// what the host's workers keep, the name of what the page's own keeps, and
// the addresses of the files in it.
async function kept(page) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
        { polling: 50, timeout: 15000 }).catch(() => {
        throw new Error('the service worker never took control of the page');
    });
    return page.evaluate(async () => {
        const { scope } = await navigator.serviceWorker.ready;
        const names = await caches.keys();
        const own = names.find((name) => name.startsWith(`yagu ${scope} `));
        const files = own === undefined ? [] : await (await caches.open(own)).keys();
        return { names, own, files: files.map((request) => request.url).sort() };
    });
}

// The addresses of a folder's files on the site at url, as its worker keeps
// them: every file but the worker itself, and the folder for its page.
async function filesOf(folder, url) {
    const names = (await readdir(folder)).filter((name) => name !== 'worker.js');
    return [url, ...names.map((name) => new URL(name, url).href)].sort();
}

const typing = (page) => async (line) => {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
};

async function playsFirstPitches(url) {
    const { page, errors } = await openPage(browserOf(), url, { clock: 20261218 * 1000 });
    try {
        const { lines, transcript } = await goldenGame(goldenDir, 'win');
        await playTranscript(page, lines.slice(0, 6), transcript, typing(page), { whole: false });
        assert.deepEqual(errors, [], `errors on the page at ${url}`);
    } finally {
        await page.close();
    }
}

test('the manifest names the game in Korean, with icons of the sizes it gives', async () => {
    const manifest = JSON.parse(await readFile(path.join(siteDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, '야구게임');
    assert.equal(manifest.lang, 'ko');
    for (const icon of manifest.icons) {
        const png = await readFile(path.join(siteDir, icon.src));
        const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
        assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    }
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
});

test('a second visit takes the site from what was kept and plays with the server gone; a new build replaces it',
    async () => {
    const folder = await scratch();
    await cp(siteDir, folder, { recursive: true });
    let server = await serveSite(folder);
    const { port, url } = server;
    try {
        const first = await openPage(browserOf(), url, { clock: 20261218 * 1000 });
        await nextRead(first.page, 0);
        const before = await kept(first.page);
        assert.deepEqual(before.names, [before.own]);
        assert.match(before.own, new RegExp(`^yagu ${url} [0-9a-f]{16}$`));
        assert.deepEqual(before.files, await filesOf(folder, url));
        await first.page.close();
        assert.deepEqual(first.elsewhere, []);
        assert.deepEqual(first.errors, []);

        // Online, the site's files come from what was kept: the server is
        // asked for nothing but the worker, which the browser checks for a
        // new build.
        server.asked.length = 0;
        const second = await openPage(browserOf(), url);
        await nextRead(second.page, 0);
        await second.page.close();
        assert.deepEqual(server.asked.filter((asked) => asked !== '/worker.js'), []);

        await server.close();
        await playsFirstPitches(url);

        // A new build, made in the folder of the last one.
        await rebuilt(folder);
        server = await serveSite(folder, { port });
        const updated = await openPage(browserOf(), url);
        await updated.page.waitForFunction(async (old) => {
            const names = await caches.keys();
            return names.length === 1 && names[0] !== old;
        }, { polling: 100, timeout: 15000 }, before.own);
        assert.deepEqual((await kept(updated.page)).files, await filesOf(folder, url));
        await updated.page.close();

        await server.close();
        const again = await openPage(browserOf(), url);
        assert.match(await again.page.evaluate(() => fetch('page.css').then((response) => response.text())),
            /a new build/);
        await again.page.close();
        await playsFirstPitches(url);
    } finally {
        await server.close();
    }
});

test('two builds in two folders of one host each play with the server gone', async () => {
    const root = await scratch();
    for (const name of ['a', 'b']) {
        await mkdir(path.join(root, name));
        await cp(siteDir, path.join(root, name), { recursive: true });
    }
    await rebuilt(path.join(root, 'b'));
    const server = await serveSite(root);
    const { url } = server;
    const [a, b] = [`${url}a/`, `${url}b/`];
    try {
        // What the worker before this one kept, named by its version alone,
        // for each folder: only the folder's own is dropped.
        const legacy = { a: 'yagu-000000000000000a', b: 'yagu-000000000000000b' };
        const lone = await openPage(browserOf(), `${a}xterm-LICENSE.txt`);
        await lone.page.evaluate(async (pages) => {
            for (const [name, page] of pages) await (await caches.open(name)).put(page, new Response(''));
        }, [[legacy.a, a], [legacy.b, b]]);
        await lone.page.close();

        const names = {};
        for (const [folder, at] of [['a', a], ['b', b]]) {
            const visit = await openPage(browserOf(), at);
            await nextRead(visit.page, 0);
            const { names: all, own, files } = await kept(visit.page);
            assert.ok(own, `${at} keeps its own: ${all.join(', ')}`);
            assert.deepEqual(files, await filesOf(path.join(root, folder), at));
            assert.equal(all.includes(legacy[folder]), false, `${at} drops what it kept before`);
            if (folder === 'a') assert.ok(all.includes(legacy.b), `${at} leaves what ${b} kept before`);
            names[folder] = own;
            await visit.page.close();
            assert.deepEqual(visit.errors, []);
        }
        const { page: left } = await openPage(browserOf(), a);
        assert.deepEqual((await left.evaluate(() => caches.keys())).sort(), [names.a, names.b].sort());
        await left.close();
        assert.notEqual(names.a.slice(-16), names.b.slice(-16), 'two builds');
        await server.close();
        await playsFirstPitches(a);
        await playsFirstPitches(b);
    } finally {
        await server.close();
    }
});
