// WebKitGTK for the browser tests: Debian's WebKitWebDriver on an Xvfb
// display of its own, driven by a small WebDriver client over fetch that
// gives the tests the few calls of puppeteer's page they use (goto,
// evaluate, $eval, $$eval, keyboard, click, setViewport, waitForFunction,
// close), so that a test never knows which engine it runs in.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createServer as createHttpServer, request as httpRequest } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';

// The keys the tests press by name, as WebDriver's key codes.
const namedKeys = {
    Enter: '\uE007',
    Backspace: '\uE003',
    Tab: '\uE004',
    Escape: '\uE00C',
    Delete: '\uE017',
    ArrowLeft: '\uE012',
    ArrowUp: '\uE013',
    ArrowRight: '\uE014',
    ArrowDown: '\uE015',
    Home: '\uE011',
    End: '\uE010',
    Control: '\uE009',
};

// One key of a chord such as 'Control+D', or a key by name, or a character.
function keyValue(key) {
    if (key in namedKeys) return namedKeys[key];
    if ([...key].length === 1) return key;
    throw new Error(`no WebDriver key for ${JSON.stringify(key)}`);
}

// A character typed, as the key that types it: WebDriver takes a tab or a
// line end for a character with no key of its own.
function typedKey(character) {
    return { '\t': namedKeys.Tab, '\n': namedKeys.Enter, '\r': namedKeys.Enter }[character] ?? character;
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// An X server on a free display, which it names once it is ready.
async function startXvfb(xvfb) {
    const server = spawn(xvfb, ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
        stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    });
    let said = '';
    server.stderr.on('data', (data) => {
        said += data;
    });
    let display = '';
    for await (const chunk of server.stdio[3]) {
        display += chunk;
        if (display.includes('\n')) break;
    }
    if (!/^\d+\n/.test(display)) {
        server.kill();
        throw new Error(`Xvfb did not start: ${said.trim()}`);
    }
    return { process: server, display: `:${display.trim()}` };
}

// In the pages WebKit opens, a script of the tests' own runs before the
// page's: WebKit's WebDriver has no way to run one at every new document.
// It fixes the page's clock when asked and reports the page's errors, as
// the other engines' protocols do on their own.
const probePath = '/.yagu-test-probe.js';
const probeReportPath = '/.yagu-test-probe-error';

function probeScript(clock) {
    return `(() => {
    ${clock === undefined ? '' : `window.fixedClock = ${Number(clock)}; Date.now = () => window.fixedClock;`}
    const report = (text) => {
        fetch(${JSON.stringify(probeReportPath)}, { method: 'POST', body: String(text), keepalive: true })
            .catch(() => {});
    };
    window.addEventListener('error', (event) => {
        const target = event.target;
        if (target instanceof Element) {
            report('failed to load ' + (target.src || target.href || target.tagName));
        } else {
            report(event.error ?? event.message);
        }
    }, true);
    window.addEventListener('unhandledrejection', (event) => report(event.reason));
    document.addEventListener('securitypolicyviolation', (event) =>
        report('refused by ' + event.violatedDirective + ': ' + event.blockedURI));
    const consoleError = console.error;
    console.error = (...args) => {
        report(args.join(' '));
        consoleError.apply(console, args);
    };
})();
`;
}

async function bodyOf(stream) {
    const chunks = [];
    for await (const chunk of stream) chunks.push(chunk);
    return Buffer.concat(chunks);
}

// The proxy that WebKit sends every request to: one for 127.0.0.1 goes on
// to its server, a page with the probe script put first; one for any other
// host, plain, through CONNECT or as TLS, is refused and noted in
// watch.onElsewhere. The probe's reports go to watch.onError, and it sets
// the clock watch.clock. A server that is down is a failed connection, as
// it would be without the proxy.
function startProxy(watch) {
    const proxy = createHttpServer(async (request, response) => {
        let address;
        try {
            address = new URL(request.url);
        } catch {
            address = new URL(request.url, `http://${request.headers.host}`);
        }
        if (address.protocol !== 'http:' || address.hostname !== '127.0.0.1') {
            watch.onElsewhere(address.href);
            response.writeHead(403, { 'content-type': 'text/plain' });
            response.end('no other host');
            return;
        }
        if (address.pathname === probeReportPath) {
            watch.onError(String(await bodyOf(request)));
            response.writeHead(204);
            response.end();
            return;
        }
        if (address.pathname === probePath) {
            response.writeHead(200, { 'content-type': 'text/javascript; charset=utf-8', 'cache-control': 'no-store' });
            response.end(probeScript(watch.clock));
            return;
        }
        const headers = { ...request.headers, connection: 'close' };
        delete headers['proxy-connection'];
        delete headers['accept-encoding'];
        const onward = httpRequest({
            host: '127.0.0.1',
            port: address.port || 80,
            method: request.method,
            path: `${address.pathname}${address.search}`,
            headers,
            agent: false,
        }, async (answer) => {
            const answerHeaders = { ...answer.headers };
            if (!(answer.headers['content-type'] ?? '').startsWith('text/html')) {
                response.writeHead(answer.statusCode, answerHeaders);
                answer.pipe(response);
                return;
            }
            const page = String(await bodyOf(answer));
            const at = page.search(/<script/i);
            const probed = at < 0 ? page : `${page.slice(0, at)}<script src="${probePath}"></script>\n${page.slice(at)}`;
            delete answerHeaders['content-length'];
            delete answerHeaders['transfer-encoding'];
            response.writeHead(answer.statusCode, answerHeaders);
            response.end(probed);
        });
        onward.on('error', () => request.socket.destroy());
        request.pipe(onward);
    });
    proxy.on('connect', (request, socket) => {
        watch.onElsewhere(`https://${request.url}/`);
        socket.end('HTTP/1.1 403 Forbidden\r\n\r\n');
    });
    // WebKit speaks TLS to its proxy for an https address, without a
    // CONNECT first: the sites here have no https, so that is always
    // another host.
    proxy.on('clientError', (error, socket) => {
        if (error.rawPacket?.[0] === 0x16) watch.onElsewhere('https://(a TLS connection to the proxy)/');
        socket.destroy();
    });
    return new Promise((resolve, reject) => {
        proxy.once('error', reject);
        proxy.listen(0, '127.0.0.1', () => resolve({
            host: `127.0.0.1:${proxy.address().port}`,
            close: () => new Promise((done) => {
                proxy.close(done);
                proxy.closeAllConnections();
            }),
        }));
    });
}

// MiniBrowser's tool bar would keep its window wider than a phone's screen:
// its GTK style here lets the bar shrink to nothing, so that the window
// can take any size the tests ask for.
const narrowBrowserStyle = `headerbar, headerbar *, toolbar, toolbar *, .titlebar, .titlebar *, entry, button {
    min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px;
    -gtk-icon-transform: scale(0.1);
}
`;

async function startDriver(driver, display, config) {
    await mkdir(path.join(config, 'gtk-3.0'), { recursive: true });
    await writeFile(path.join(config, 'gtk-3.0', 'gtk.css'), narrowBrowserStyle);
    const port = await freePort();
    const process_ = spawn(driver, [`--port=${port}`], {
        stdio: ['ignore', 'ignore', 'pipe'],
        env: { ...process.env, DISPLAY: display, XDG_CONFIG_HOME: config },
    });
    let said = '';
    process_.stderr.on('data', (data) => {
        said += data;
    });
    const base = `http://127.0.0.1:${port}`;
    for (let attempt = 0; attempt < 100; ++attempt) {
        if (process_.exitCode !== null) break;
        try {
            const response = await fetch(`${base}/status`);
            if ((await response.json()).value?.ready) return { process: process_, base };
        } catch {
            // not listening yet
        }
        await sleep(50);
    }
    process_.kill();
    throw new Error(`WebKitWebDriver did not start: ${said.trim()}`);
}

// A WebDriver command; resolves to its value, or throws the driver's error.
async function command(base, method, route, body) {
    const response = await fetch(`${base}${route}`, {
        method,
        headers: { 'content-type': 'application/json; charset=utf-8' },
        body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok || value?.error) {
        const error = new Error(`${method} ${route}: ${value?.error}: ${value?.message}`);
        error.webdriver = value?.error;
        throw error;
    }
    return value;
}

// A function the tests pass goes into the page as its source, in a script of
// WebDriver's own (which the page's content security policy allows, where
// it would refuse an eval), applied to the arguments, its promise settled.
function scriptFor(source) {
    return `
    const done = arguments[arguments.length - 1];
    const args = arguments[0];
    try {
        Promise.resolve((${source})(...args)).then(
            (value) => done(value === undefined ? {} : { value }),
            (error) => done({ error: String(error && error.stack || error) }));
    } catch (error) {
        done({ error: String(error && error.stack || error) });
    }`;
}

// A page: one window of the session, made current before each command.
function makePage(session, handle) {
    const call = async (method, route, body) => {
        await session.focus(handle);
        return command(session.base, method, `/session/${session.id}${route}`, body);
    };
    const evaluateSource = async (source, ...args) => {
        const result = await call('POST', '/execute/async', { script: scriptFor(source), args: [args] });
        if (result?.error !== undefined) throw new Error(`in the page: ${result.error}`);
        return result && 'value' in result ? result.value : undefined;
    };
    // A function is applied to the arguments; a string (axe-core's source)
    // is run as a script, and its value is lost.
    const evaluate = (fn, ...args) => (typeof fn === 'function'
        ? evaluateSource(fn.toString(), ...args)
        : evaluateSource(`async () => {\n${fn}\n}`));
    const keys = async (actions) => {
        await call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    };
    const press = (key) => {
        const values = key.split(/\+(?=.)/).map(keyValue);
        return keys([
            ...values.map((value) => ({ type: 'keyDown', value })),
            ...values.reverse().map((value) => ({ type: 'keyUp', value })),
        ]);
    };
    const page = {
        engine: 'webkit',
        goto: (url) => call('POST', '/url', { url }),
        evaluate,
        $eval: (selector, fn, ...args) => evaluateSource(`async (selector, args) => {
            const element = document.querySelector(selector);
            if (!element) throw new Error('no element matches ' + selector);
            return (${fn})(element, ...args);
        }`, selector, args),
        $$eval: (selector, fn, ...args) => evaluateSource(`async (selector, args) =>
            (${fn})([...document.querySelectorAll(selector)], ...args)`, selector, args),
        click: async (selector) => {
            const element = await call('POST', '/element', { using: 'css selector', value: selector });
            const id = Object.values(element)[0];
            await call('POST', `/element/${id}/click`, {});
        },
        keyboard: {
            type: (text) => keys([...text].map(typedKey).flatMap((value) => [
                { type: 'keyDown', value }, { type: 'keyUp', value }])),
            press,
            down: (key) => keys([{ type: 'keyDown', value: keyValue(key) }]),
            up: (key) => keys([{ type: 'keyUp', value: keyValue(key) }]),
        },
        // The window is sized so that its viewport is the one asked for.
        // WebKitGTK emulates neither a phone's touch nor its pointer.
        // A window still taking a size asked for before can show a viewport
        // larger than itself: it is looked at again at a later frame.
        setViewport: async ({ width, height }) => {
            let inner;
            for (let attempt = 0; attempt < 10; ++attempt) {
                inner = await evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
                    requestAnimationFrame(() => resolve([window.innerWidth, window.innerHeight])))));
                if (inner[0] === width && inner[1] === height) return;
                const outer = await call('GET', '/window/rect');
                const frame = [outer.width - inner[0], outer.height - inner[1]];
                if (frame.every((size) => size >= 0)) {
                    await call('POST', '/window/rect', { width: width + frame[0], height: height + frame[1] });
                }
            }
            throw new Error(`WebKit's viewport is ${inner.join('×')}, not ${width}×${height}`);
        },
        // Resolves to a handle whose jsonValue is the function's first truthy
        // value, tried at every change of the document ('mutation') or every
        // so many milliseconds.
        waitForFunction: async (fn, { polling, timeout = 30000 } = {}, ...args) => {
            if (polling !== 'mutation' && !Number.isInteger(polling)) {
                throw new Error('a wait in WebKit polls at every mutation or every so many milliseconds');
            }
            const value = await evaluateSource(`async (args, polling, timeout) => {
                const predicate = ${fn};
                return new Promise((resolve, reject) => {
                    let observer = null;
                    let timer = null;
                    const finish = (settle, value) => {
                        observer?.disconnect();
                        clearTimeout(timer);
                        settle(value);
                    };
                    const check = async () => {
                        try {
                            const value = await predicate(...args);
                            if (value) finish(resolve, value);
                            return value;
                        } catch (error) {
                            finish(reject, error);
                            return true;
                        }
                    };
                    if (timeout) {
                        setTimeout(() => finish(reject, new Error('waiting failed: ' + timeout + ' ms exceeded')), timeout);
                    }
                    check().then((done) => {
                        if (done) return;
                        if (polling === 'mutation') {
                            observer = new MutationObserver(check);
                            observer.observe(document, {
                                childList: true, subtree: true, attributes: true, characterData: true });
                        } else {
                            const tick = async () => {
                                if (!(await check())) timer = setTimeout(tick, polling);
                            };
                            timer = setTimeout(tick, polling);
                        }
                    });
                });
            }`, args, polling, timeout);
            return { jsonValue: async () => value };
        },
        close: async () => {
            await session.closeWindow(handle);
        },
    };
    return page;
}

// WebKitGTK's MiniBrowser, started by WebKitWebDriver on a display of its
// own, every request sent to the tests' proxy. Resolves to an object with
// newPage and close, as puppeteer's browser, and the proxy's watch.
export async function launchWebKit({ driver, xvfb, browserBinary }) {
    const watch = { clock: undefined, onElsewhere: () => {}, onError: () => {} };
    const proxyServer = await startProxy(watch);
    const proxy = proxyServer.host;
    const x = await startXvfb(xvfb).catch(async (error) => {
        await proxyServer.close();
        throw error;
    });
    const config = await mkdtemp(path.join(tmpdir(), 'yagu-webkit-'));
    let webdriver;
    try {
        webdriver = await startDriver(driver, x.display, config);
    } catch (error) {
        x.process.kill();
        await rm(config, { recursive: true, force: true });
        await proxyServer.close();
        throw error;
    }
    const { base } = webdriver;
    const capabilities = {
        'webkitgtk:browserOptions': { binary: browserBinary, args: ['--automation'] },
        proxy: { proxyType: 'manual', httpProxy: proxy, sslProxy: proxy },
    };
    let created;
    try {
        created = await command(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    } catch (error) {
        webdriver.process.kill();
        x.process.kill();
        await rm(config, { recursive: true, force: true });
        await proxyServer.close();
        throw error;
    }
    const session = {
        base,
        id: created.sessionId,
        current: null,
        // The first window waits for the first page; any other is made anew.
        spare: await command(base, 'GET', `/session/${created.sessionId}/window`),
        async focus(handle) {
            if (this.current === handle) return;
            await command(base, 'POST', `/session/${this.id}/window`, { handle });
            this.current = handle;
        },
        async closeWindow(handle) {
            const handles = await command(base, 'GET', `/session/${this.id}/window/handles`);
            if (handles.length === 1) {
                // The session ends with its last window: keep it, blank.
                await this.focus(handle);
                await command(base, 'POST', `/session/${this.id}/url`, { url: 'about:blank' });
                this.spare = handle;
                return;
            }
            await this.focus(handle);
            await command(base, 'DELETE', `/session/${this.id}/window`);
            this.current = null;
        },
    };
    await command(base, 'POST', `/session/${session.id}/timeouts`, { script: 600000 });
    return {
        engine: 'webkit',
        watch,
        newPage: async () => {
            let handle = session.spare;
            session.spare = null;
            if (!handle) {
                ({ handle } = await command(base, 'POST', `/session/${session.id}/window/new`, { type: 'tab' }));
            }
            return makePage(session, handle);
        },
        close: async () => {
            await command(base, 'DELETE', `/session/${session.id}`).catch(() => {});
            webdriver.process.kill();
            x.process.kill();
            await Promise.all([
                webdriver.process.exitCode === null ? once(webdriver.process, 'exit') : null,
                x.process.exitCode === null ? once(x.process, 'exit') : null,
            ]);
            await rm(config, { recursive: true, force: true });
            await proxyServer.close();
        },
    };
}
