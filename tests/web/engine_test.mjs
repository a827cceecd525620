// The browser the tests run in, checked as the other tests rely on it: a
// request for another host is refused and noted, an error on the page is
// noted, the page's clock is the one asked for, and the viewport takes the
// sizes asked for. Without these, the other files' checks could not fail.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { loaded, openPage, siteInBrowser } from './browser.mjs';

const site = siteInBrowser();

// Resolves once found() holds, or fails after a while: what the browser
// reports comes on its own time.
async function eventually(found, what) {
    for (let attempt = 0; attempt < 200; ++attempt) {
        if (found()) return;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.fail(`never noted: ${what}`);
}

for (const [scheme, address] of [['http', 'http://yagu.invalid/'], ['https', 'https://yagu.invalid/']]) {
    test(`a request for another host over ${scheme} is refused and noted`, async () => {
        const { page, elsewhere, errors } = await openPage(site.browser.browser, site.server.url);
        try {
            assert.deepEqual(elsewhere, []);
            await loaded(page);
            // The page's content security policy stops its own requests for
            // other hosts before they leave; a navigation it lets go, once
            // the call that asks for it has returned.
            await page.evaluate((to) => {
                setTimeout(() => {
                    window.location.href = to;
                });
            }, address);
            await eventually(() => elsewhere.some((asked) => asked.startsWith(`${scheme}://`)), address);
            assert.deepEqual(errors, []);
        } finally {
            await page.close();
        }
    });
}

test('an uncaught error and an error on the console are noted', async () => {
    const { page, elsewhere, errors } = await openPage(site.browser.browser, site.server.url);
    try {
        await page.evaluate(() => {
            setTimeout(() => {
                throw new Error('thrown by the test');
            });
            console.error('said by the test');
        });
        await eventually(() => errors.some((error) => error.includes('thrown by the test')), 'the thrown error');
        await eventually(() => errors.some((error) => error.includes('said by the test')), 'the console error');
        assert.deepEqual(elsewhere, []);
    } finally {
        await page.close();
    }
});

test('the page\'s clock says the time asked for from before its scripts run', async () => {
    const clock = 20261218 * 1000 + 999;
    const { page, setClock } = await openPage(site.browser.browser, site.server.url, { clock });
    try {
        assert.equal(await page.evaluate(() => Date.now()), clock);
        await setClock(5000);
        assert.equal(await page.evaluate(() => Date.now()), 5000);
    } finally {
        await page.close();
    }
});

test('the viewport takes the sizes of a small phone, a phone and a desktop screen', async () => {
    const { page } = await openPage(site.browser.browser, site.server.url);
    try {
        for (const [width, height] of [[320, 568], [375, 667], [1280, 800]]) {
            await page.setViewport({ width, height });
            assert.deepEqual(await page.evaluate(() => [window.innerWidth, window.innerHeight]), [width, height]);
        }
    } finally {
        await page.close();
    }
});
