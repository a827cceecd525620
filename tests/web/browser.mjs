// The site in a browser, for the browser tests and the page's figures: a
// small server of its own on 127.0.0.1, a browser that reaches no other host
// (headless Chromium or Firefox ESR through puppeteer-core, or WebKitGTK
// through its WebDriver), and the game's terminal read as text.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { accessSync, constants, readdirSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { after, afterEach, before } from 'node:test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchWebKit } from './webkit.mjs';

// The engines a test file runs in, one at a time: YAGU_ENGINE names it.
export const engines = ['chromium', 'firefox', 'webkit'];
export const engine = process.env.YAGU_ENGINE ?? 'chromium';
if (!engines.includes(engine)) throw new Error(`YAGU_ENGINE is ${engine}, not one of ${engines.join(', ')}`);

// Where the tests find the site, the build's npm packages and the golden
// games: where CTest says, or else where the web preset builds them, so that
// a test file also runs alone (node --test tests/web/<file>).
const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const siteDir = process.env.YAGU_SITE_DIR ?? path.join(source, 'build', 'web', 'site');
export const npmDir = process.env.YAGU_NPM_DIR ?? path.join(source, 'build', 'web', 'web', 'npm');
export const goldenDir = process.env.YAGU_GOLDEN_DIR ?? path.join(source, 'tests', 'golden');

// Only Chromium makes a page believe it is on a touch screen (setViewport's
// hasTouch and isMobile, the (pointer: coarse) media query) and has the
// DevTools protocol's input methods; the other engines take the size alone.
export const emulatesTouch = engine === 'chromium';

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.txt': 'text/plain; charset=utf-8',
    '.png': 'image/png',
    '.woff2': 'font/woff2',
    '.webmanifest': 'application/manifest+json',
};

// Serves the files of the folder site, and nothing outside it, on 127.0.0.1
// from port (0: a free one; a later server can take the port of one closed,
// and so the same origin). Resolves to the site's address, the paths it was
// asked for, in order, in asked, and a close function, which ends the
// connections that the browser keeps open as well. With isolated, the page
// is cross-origin isolated, as measuring its memory needs; headers are sent
// with every file.
export function serveSite(site, { isolated = false, port = 0, headers = {} } = {}) {
    const root = path.resolve(site);
    const asked = [];
    const server = createServer(async (request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        asked.push(name);
        const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
        try {
            if (!file.startsWith(root + path.sep)) throw new Error('outside the site');
            const body = await readFile(file);
            response.writeHead(200, {
                'content-type': contentTypes[path.extname(file)] ?? 'application/octet-stream',
                'cache-control': 'no-store',
                ...(isolated ? {
                    'cross-origin-opener-policy': 'same-origin',
                    'cross-origin-embedder-policy': 'require-corp',
                } : {}),
                ...headers,
            });
            response.end(body);
        } catch {
            response.writeHead(404, { 'content-type': 'text/plain' });
            response.end('not found');
        }
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                port: server.address().port,
                asked,
                close: () => new Promise((done) => {
                    server.close(done);
                    server.closeAllConnections();
                }),
            });
        });
    });
}

function executable(file) {
    try {
        accessSync(file, constants.X_OK);
        return true;
    } catch {
        return false;
    }
}

function findOnPath(program) {
    return (process.env.PATH ?? '').split(path.delimiter)
        .map((folder) => path.join(folder || '.', program))
        .find(executable) ?? null;
}

// Where each engine's programs are. WebKitWebDriver starts WebKitGTK's
// MiniBrowser, which Debian keeps beside the library.
const programs = {
    chromium: () => ({ browser: findOnPath('chromium') }),
    firefox: () => ({ browser: findOnPath('firefox-esr') }),
    webkit: () => ({
        driver: findOnPath('WebKitWebDriver'),
        xvfb: findOnPath('Xvfb'),
        browser: readdirSync('/usr/lib', { withFileTypes: true })
            .filter((entry) => entry.isDirectory())
            .map((entry) => `/usr/lib/${entry.name}/webkit2gtk-4.1/MiniBrowser`)
            .sort()
            .find(executable) ?? null,
    }),
};

// The engine's programs, or an error that names the one missing and the
// Debian package that brings it.
export function enginePrograms(name = engine) {
    const found = programs[name]();
    const packages = { browser: { chromium: 'chromium', firefox: 'firefox-esr', webkit: 'libwebkit2gtk-4.1-0' }[name],
        driver: 'webkit2gtk-driver', xvfb: 'xvfb' };
    const missing = Object.keys(found).filter((key) => !found[key]);
    if (missing.length) {
        throw new Error(`${name} cannot run: no ${missing.join(', no ')} ` +
            `(install ${missing.map((key) => packages[key]).join(', ')})`);
    }
    return found;
}

// The site served and the engine started once for a file of tests, both
// closed after its last test: the returned object holds them as server and
// browser once the tests begin.
export function siteInBrowser() {
    const opened = {};
    before(async () => {
        opened.server = await serveSite(siteDir);
        opened.browser = await launchBrowser(npmDir);
    });
    after(async () => {
        await opened.browser?.close();
        await opened.server?.close();
    });
    return opened;
}

// Pages opened one at a time by a file of tests on the site in the
// browser: each must load without an error and ask no other host for
// anything, which is checked as its test ends. Returns what opens one.
export function checkedPages(site) {
    let opened;
    afterEach(async () => {
        if (!opened) return;
        const { page, errors, elsewhere } = opened;
        opened = undefined;
        await page.close();
        assert.deepEqual(elsewhere, [], 'requests for another host');
        assert.deepEqual(errors, [], 'errors on the page');
    });
    return async (options) => {
        opened = await openPage(site.browser.browser, site.server.url, options);
        return opened;
    };
}

// Firefox asks nothing of any host on its own, and sends anything but
// 127.0.0.1 to a proxy that is not there.
const quietFirefox = {
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': 9,
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': 9,
    'network.proxy.no_proxies_on': '127.0.0.1',
    'network.proxy.allow_hijacking_localhost': false,
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'network.http.speculative-parallel-limit': 0,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'app.update.enabled': false,
    'app.normandy.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'browser.safebrowsing.downloads.enabled': false,
    'browser.region.network.url': '',
    'browser.search.update': false,
    'datareporting.healthreport.uploadEnabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.enabled': false,
    'extensions.update.enabled': false,
    'extensions.getAddons.cache.enabled': false,
    'services.settings.server': 'http://127.0.0.1:9/',
};

// The engine (YAGU_ENGINE, or name) started on a fresh profile, headless
// or on a display of its own, through puppeteer-core from the npm folder
// that the build installed, or (WebKit) through its WebDriver. Names
// resolve only to 127.0.0.1, and anything else would go to a proxy that is
// not there, or (WebKit) to a proxy of the tests' own, which refuses it.
// Resolves to { engine, browser, close }.
export async function launchBrowser(npmFolder = npmDir, { extraArgs = [], name = engine } = {}) {
    const found = enginePrograms(name);
    if (name === 'webkit') {
        const browser = await launchWebKit({ driver: found.driver, xvfb: found.xvfb, browserBinary: found.browser });
        return { engine: name, browser, close: () => browser.close() };
    }
    const require = createRequire(path.join(path.resolve(npmFolder), 'package.json'));
    const puppeteer = require('puppeteer-core');
    const profile = await mkdtemp(path.join(tmpdir(), `yagu-${name}-`));
    let browser;
    if (name === 'firefox') {
        browser = await puppeteer.launch({
            browser: 'firefox',
            executablePath: found.browser,
            headless: true,
            userDataDir: profile,
            extraPrefsFirefox: quietFirefox,
            args: extraArgs,
        });
    } else {
        const args = [
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
            '--proxy-server=127.0.0.1:9',
            ...extraArgs,
        ];
        // Chromium's sandbox refuses to start as root.
        if (process.getuid?.() === 0) args.push('--no-sandbox');
        browser = await puppeteer.launch({
            executablePath: found.browser,
            headless: true,
            userDataDir: profile,
            args,
        });
    }
    return {
        engine: name,
        browser,
        close: async () => {
            await browser.close();
            await rm(profile, { recursive: true, force: true });
        },
    };
}

// A new tab on the site. Every request for another address is refused and
// noted in elsewhere; the page's uncaught errors and the errors on its
// console are noted in errors. With clock (milliseconds since 1970), the
// page's Date.now() says that time from before its scripts run; setClock
// changes it later.
export async function openPage(browser, url, { clock } = {}) {
    const page = await browser.newPage();
    const elsewhere = [];
    const errors = [];
    if (browser.engine === 'webkit') {
        // WebKit's proxy refuses and notes what the browser asks of other
        // hosts, and its probe script reports the page's errors and sets its
        // clock.
        const { watch } = browser;
        watch.clock = clock;
        watch.onElsewhere = (address) => elsewhere.push(address);
        watch.onError = (text) => errors.push(text);
    } else {
        await page.setRequestInterception(true);
        // A data: address (the page's empty icon) asks no host; Firefox
        // reports it as a request all the same.
        page.on('request', (request) => {
            if (request.url().startsWith(url) || request.url().startsWith('data:')) {
                request.continue();
            } else {
                elsewhere.push(request.url());
                request.abort();
            }
        });
        page.on('pageerror', (error) => errors.push(String(error)));
        // What the page refuses to load, its content security policy among the
        // reasons, shows as an error on its console.
        page.on('console', (message) => {
            if (message.type() === 'error') errors.push(message.text());
        });
        // puppeteer reloads the page to give it a touch screen or take it
        // away: only once the page has loaded, as loaded() says why.
        const setViewport = page.setViewport.bind(page);
        page.setViewport = async (viewport) => {
            if (page.url().startsWith(url)) await loaded(page);
            await setViewport(viewport);
        };
        if (clock !== undefined) {
            await page.evaluateOnNewDocument((start) => {
                window.fixedClock = start;
                Date.now = () => window.fixedClock;
            }, clock);
        }
    }
    await page.goto(url);
    return {
        page,
        elsewhere,
        errors,
        setClock: (milliseconds) => page.evaluate((ms) => {
            window.fixedClock = ms;
        }, milliseconds),
    };
}

// The terminal's whole text, scrollback included, up to the cursor's line,
// once it shows all it was given: its lines joined by line feeds, a line the
// terminal wrapped joined to the one it continues. Cells never written are
// left out, spaces written kept.
export function terminalText(page) {
    return page.evaluate(async () => {
        await new Promise((resolve) => window.yagu.terminal.write('', resolve));
        const buffer = window.yagu.terminal.buffer.active;
        const last = buffer.baseY + buffer.cursorY;
        let text = '';
        for (let y = 0; y <= last; ++y) {
            const line = buffer.getLine(y);
            if (y > 0 && !line.isWrapped) text += '\n';
            text += line.translateToString(true);
        }
        return text;
    });
}

// The rows on the screen as the document has them, what a reader sees, once
// the terminal has drawn all it was given: it draws at the next frame.
export async function screenRows(page) {
    await page.evaluate(async () => {
        await new Promise((resolve) => window.yagu.terminal.write('', resolve));
        for (let frame = 0; frame < 2; ++frame) await new Promise(requestAnimationFrame);
    });
    return page.$$eval('.xterm-rows > div', (divs) =>
        divs.map((div) => div.textContent.replace(/\u00a0/g, ' ').replace(/ +$/, '')));
}

// The game's state once it is over or, unless reads is null, waits for a
// line after more than reads of them: { state, reads }, or null when
// neither came within timeout milliseconds. The page watches itself, so
// that a wait is one call of the engine's protocol: puppeteer's
// waitForFunction costs Firefox some 90 ms even when it is met at once.
function gameState(page, reads, timeout) {
    return page.evaluate((count, milliseconds) => new Promise((resolve) => {
        const main = document.querySelector('main');
        const observer = new MutationObserver(() => check());
        const timer = setTimeout(() => {
            observer.disconnect();
            resolve(null);
        }, milliseconds);
        const check = () => {
            const now = { state: main.dataset.state, reads: Number(main.dataset.reads) };
            const met = now.state === 'over' || (count !== null && now.state === 'reading' && now.reads > count);
            if (!met) return;
            observer.disconnect();
            clearTimeout(timer);
            resolve(now);
        };
        observer.observe(main, { attributes: true });
        check();
    }), reads, timeout);
}

// Waits until the game waits for a line once more than reads times, or is
// over; resolves to the page's state and its count of reads.
export async function nextRead(page, reads) {
    const now = await gameState(page, reads, 15000);
    if (now === null) {
        throw new Error(`the game neither asked for more input nor ended (the page is ${await pageState(page)})`);
    }
    return now;
}

// Waits until the game is over.
export async function gameOver(page) {
    if (await gameState(page, null, 15000) === null) {
        throw new Error(`the game is not over (the page is ${await pageState(page)})`);
    }
}

// Waits until the page has loaded all it asks for of itself: its game has
// begun or given up (its state is no longer loading), and the icons its head
// names have come. A test leaves a page for another, or reloads it, only
// then: Firefox takes a request that the site's service worker answers, cut
// off by the page's leaving, for the worker's failure, and says so on the
// page's console.
export async function loaded(page) {
    await page.waitForFunction(() => {
        if (document.querySelector('main')?.dataset.state === 'loading') return false;
        const come = new Set(performance.getEntriesByType('resource').map((entry) => entry.name));
        return [...document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"]')]
            .every((link) => come.has(link.href));
    }, { polling: 50, timeout: 15000 }).catch(async () => {
        throw new Error(`the page never finished loading (the page is ${await pageState(page)})`);
    });
}

export function pageState(page) {
    return page.$eval('main', (main) => main.dataset.state);
}

export function statusText(page) {
    return page.$eval('#status', (element) => element.textContent);
}

// A golden game: its input as the lines a player types (Enter ends a line
// in the terminal, so a carriage return before it is left out: a blank to
// the game either way) and the console program's UTF-8 transcript.
export async function goldenGame(folder, name) {
    const input = await readFile(path.join(folder, `${name}.in`), 'utf8');
    const transcript = await readFile(path.join(folder, `${name}.utf8.out`), 'utf8');
    const lines = input.split('\n').slice(0, -1).map((line) => line.replace(/\r$/, ''));
    return { lines, transcript };
}

// What the terminal echoes of a typed line: a tab shows as one blank column.
const echoOf = (line) => line.replace(/\t/g, ' ');

// Plays lines into the page, each typed by enter once the game waits for it,
// and holds the terminal to the transcript with the lines echoed where they
// were typed: at every wait, the output since the last echo goes on with the
// transcript and ends with a prompt (unless the line before was blank, when
// the game goes on waiting at the same prompt). The game may end before its
// input does, as the console program does. With whole, the game is over
// after the lines and the terminal holds all of the transcript; without it,
// the game waits for more after them.
export async function playTranscript(page, lines, transcript, enter, { whole = true } = {}) {
    let shown = '';  // the terminal's text up to the last echo
    let fromTranscript = 0;
    let blankBefore = false;
    let wait = await nextRead(page, 0);
    for (let number = 0; wait.state === 'reading'; ++number) {
        const screen = await terminalText(page);
        assert.ok(screen.startsWith(shown), `the terminal changed what it showed before line ${number + 1}`);
        const added = screen.slice(shown.length);
        assert.equal(added, transcript.slice(fromTranscript, fromTranscript + added.length),
            `the output before input line ${number + 1} goes on from the transcript`);
        if (blankBefore) {
            assert.equal(added, '', `the game wrote after the blank line ${number}`);
        } else {
            assert.match(added, /[123]번째 숫자 : $/, `a prompt waits for input line ${number + 1}`);
        }
        fromTranscript += added.length;
        if (number === lines.length) break;
        await enter(lines[number]);
        shown = `${screen}${echoOf(lines[number])}\n`;
        blankBefore = lines[number].trim() === '';
        wait = await nextRead(page, wait.reads);
    }
    if (!whole) {
        assert.equal(wait.state, 'reading', 'the game waits for more input');
        return;
    }
    assert.equal(wait.state, 'over', 'the game is over after its input');
    const expected = (shown + transcript.slice(fromTranscript)).split('\n');
    const actual = (await terminalText(page)).split('\n');
    for (let i = 0; i < Math.max(expected.length, actual.length); ++i) {
        assert.equal(actual[i], expected[i], `terminal line ${i + 1}`);
    }
}
