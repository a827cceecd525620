// The page audited by axe-core for WCAG 2.0 and 2.1 at levels A and AA, on
// a phone and on a desktop screen, while a game waits for its first number
// and once a stopped game shows its status and 새 게임.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';

import { gameOver, nextRead, npmDir, openPage, siteInBrowser } from './browser.mjs';

const site = siteInBrowser();
const axeSource = readFile(path.join(npmDir, 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');

const screens = [
    { name: 'a phone', viewport: { width: 375, height: 667, isMobile: true, hasTouch: true } },
    { name: 'a desktop screen', viewport: { width: 1280, height: 800 } },
];

const moments = [
    { name: 'at the first prompt', reach: async () => {} },
    {
        name: 'after Ctrl+C',
        reach: async (page) => {
            await page.keyboard.down('Control');
            await page.keyboard.press('c');
            await page.keyboard.up('Control');
            await gameOver(page);
        },
    },
];

// The violations of the rules for these levels: each rule with what it
// found, so that a failure says where to look.
async function violations(page) {
    await page.evaluate(await axeSource);
    return page.evaluate(async () => {
        const results = await window.axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
            resultTypes: ['violations'],
        });
        return results.violations.map((violation) =>
            `${violation.id} (${violation.impact}): ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
    });
}

for (const { name, viewport } of screens) {
    for (const moment of moments) {
        test(`no WCAG 2 A or AA violation on ${name} ${moment.name}`, async () => {
            const { page, elsewhere, errors } = await openPage(site.browser.browser, site.server.url);
            try {
                await page.setViewport(viewport);
                await nextRead(page, 0);
                await moment.reach(page);
                assert.deepEqual(await violations(page), []);
                assert.deepEqual(elsewhere, [], 'requests for another host');
                assert.deepEqual(errors, [], 'errors on the page');
            } finally {
                await page.close();
            }
        });
    }
}
