// The page when it cannot play, and says so: opened from a file, with its
// scripts missing, and after an error of the page's own, which is never
// called a failed download; the page settles every time.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { engine, nextRead, openPage, screenRows, serveSite, siteDir, siteInBrowser, statusText } from './browser.mjs';

const site = siteInBrowser();
const browserOf = () => site.browser.browser;
const folders = [];
after(() => Promise.all(folders.map((folder) => rm(folder, { recursive: true, force: true }))));

async function siteCopy() {
    const folder = await mkdtemp(path.join(tmpdir(), 'yagu-site-'));
    folders.push(folder);
    await cp(siteDir, folder, { recursive: true });
    return folder;
}

// A wait that ends, or fails saying what it waited for.
function bounded(what, promise, seconds = 30) {
    let timer;
    const late = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} did not end within ${seconds} s`)), seconds * 1000);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// A copy of the site, changed, on a server of its own (served: its options).
async function servedCopy(change, served = {}) {
    const folder = await siteCopy();
    await change(folder);
    const server = await serveSite(folder, served);
    let opened = null;
    return {
        open: async () => {
            opened = await bounded('opening the page', openPage(browserOf(), server.url));
            return opened;
        },
        close: async () => {
            await opened?.page.close();
            await bounded('closing the server', server.close());
        },
    };
}

const over = (page) => page.waitForFunction(
    () => document.querySelector('main').dataset.state === 'over', { polling: 100, timeout: 15000 });

// Chromium loads no module from a file; Firefox loads those beside the
// page, and the game plays.
test('a page opened from a file says in Korean that it needs a web server, or plays', async () => {
    const page = await browserOf().newPage();
    try {
        await page.goto(pathToFileURL(path.join(siteDir, 'index.html')).href);
        await page.waitForFunction(() => ['over', 'reading'].includes(document.querySelector('main').dataset.state),
            { polling: 100, timeout: 15000 });
        const { state, chromium } = await page.evaluate(() => ({
            state: document.querySelector('main').dataset.state,
            chromium: navigator.userAgent.includes('Chrome/'),
        }));
        if (chromium || state === 'over') {
            assert.equal(state, 'over');
            assert.equal(await statusText(page),
                '파일로 연 페이지에서는 게임을 할 수 없습니다. 웹 서버에 올려서 열어 주세요.');
        } else {
            assert.equal(await statusText(page), '');
            assert.ok((await screenRows(page)).includes('* 야구게임입니다.                                    *'));
        }
    } finally {
        await page.close();
    }
});

for (const missing of ['page.js', 'xterm.mjs', 'line.mjs', 'yagu.js']) {
    test(`a page without ${missing} says that its scripts did not load`, async () => {
        const copy = await servedCopy(async (folder) => {
            await rm(path.join(folder, missing));
            await rm(path.join(folder, 'worker.js'));
        });
        try {
            const { page, elsewhere } = await copy.open();
            await over(page);
            assert.equal(await statusText(page), '페이지의 스크립트를 불러오지 못해 게임을 할 수 없습니다.');
            assert.deepEqual(elsewhere, []);
        } finally {
            await copy.close();
        }
    });
}

// A module cut short, or with an error in it, fails as it is parsed or run:
// the page says so as soon as the document is parsed, and takes no keys.
const brokenModules = [
    ['xterm.mjs cut short', 'xterm.mjs', (text) => text.slice(0, Math.floor(text.length / 2))],
    ['yagu.js cut short', 'yagu.js', (text) => text.slice(0, Math.floor(text.length / 3))],
    ['line.mjs with a syntax error', 'line.mjs', (text) => text.replace('export function edit(', 'export function (')],
    ['narrate.mjs throwing as it runs', 'narrate.mjs', (text) => `${text}\nthrow new Error('broken');\n`],
];

// WebKitGTK's WebDriver fails every script it is asked to run on a page
// whose module threw as it ran ("@: undefined"), so that page cannot be
// read there.
const unreadable = (what) => engine === 'webkit' && what.endsWith('throwing as it runs') &&
    "WebKitGTK's WebDriver runs no script on a page whose module threw";

for (const [what, file, breakIt] of brokenModules) {
    test(`a page with ${what} says that its scripts have an error, and takes no keys`, { skip: unreadable(what) }, async () => {
        const copy = await servedCopy(async (folder) => {
            const name = path.join(folder, file);
            await writeFile(name, breakIt(await readFile(name, 'utf8')));
            await rm(path.join(folder, 'worker.js'));
        });
        try {
            const { page, elsewhere } = await copy.open();
            await over(page);
            assert.equal(await statusText(page),
                '페이지의 스크립트에 오류가 있어 게임을 할 수 없습니다. 페이지를 다시 열어 주세요.');
            assert.deepEqual(await page.$$eval('#keys button', (buttons) => buttons.map((button) => button.disabled)),
                [true, true, true, true, true, true]);
            assert.deepEqual(elsewhere, []);
        } finally {
            await copy.close();
        }
    });
}

test('a policy that keeps the terminal from its styles is told, and the game ends', async () => {
    const copy = await servedCopy(async (folder) => {
        await rm(path.join(folder, 'worker.js'));
    }, { headers: { 'content-security-policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'" } });
    try {
        const { page, elsewhere } = await copy.open();
        await over(page);
        assert.equal(await statusText(page), '웹 서버가 페이지의 스타일을 쓸 수 없게 해 게임을 할 수 없습니다.');
        const seen = await page.evaluate(() => ({
            keys: [...document.querySelectorAll('#keys button')].every((button) => button.disabled),
            newGame: document.getElementById('new-game').hidden,
        }));
        assert.deepEqual(seen, { keys: true, newGame: true });
        assert.deepEqual(elsewhere, []);
    } finally {
        await copy.close();
    }
});

test('a page without the game\'s WebAssembly says that the game did not load', async () => {
    const copy = await servedCopy(async (folder) => {
        await rm(path.join(folder, 'yagu.wasm'));
        await rm(path.join(folder, 'worker.js'));
    });
    try {
        const { page } = await copy.open();
        await over(page);
        assert.equal(await statusText(page), '게임을 불러오지 못했습니다.');
    } finally {
        await copy.close();
    }
});

test('an error of the terminal is told as it is, never as a failed download, and the page settles', async () => {
    const { page, errors } = await openPage(browserOf(), site.server.url);
    try {
        await nextRead(page, 0);
        // The terminal refuses the game's next output, as xterm.js does when
        // it is flooded.
        await page.evaluate(() => {
            const { terminal } = window.yagu;
            const write = terminal.write.bind(terminal);
            terminal.write = (data, callback) => {
                if (data instanceof Uint8Array) throw new Error('write data discarded');
                return write(data, callback);
            };
        });
        await page.keyboard.type('1');
        await page.keyboard.press('Enter');
        await over(page);
        assert.equal(await statusText(page), '게임에 오류가 생겨 멈췄습니다: write data discarded');
        assert.equal(await page.$eval('#new-game', (button) => button.hidden), false);
        assert.deepEqual(errors, []);
    } finally {
        await page.close();
    }
});
