// Whole games in the page, in each engine: with the page's clock fixed
// to a golden game's seed and its input typed line by line, the terminal's
// text is the console program's transcript of that game, line by line, with
// each typed line echoed where the game waited for it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
    goldenDir, goldenGame, openPage, playTranscript, screenRows, siteInBrowser, statusText,
} from './browser.mjs';

const site = siteInBrowser();

const typing = (page) => async (line) => {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
};

// The seeds of the golden games, as the in-process tests play them.
const games = [
    { name: 'tour', seed: 0 },
    { name: 'win', seed: 20261218 },
    { name: 'draw', seed: 1 },
];

for (const { name, seed } of games) {
    test(`the ${name} game typed in the terminal shows the console's transcript`, async () => {
        const { lines, transcript } = await goldenGame(goldenDir, name);
        const { page, elsewhere, errors } = await openPage(site.browser.browser, site.server.url, {
            clock: seed * 1000 + 999,
        });
        try {
            assert.equal(await page.evaluate(() => document.title), '야구게임');
            await playTranscript(page, lines, transcript, typing(page));
            const verdict = transcript.trimEnd().split('\n').at(-1);
            assert.equal(await statusText(page), `경기가 끝났습니다. ${verdict.trim()}`);
            assert.ok((await screenRows(page)).includes(verdict.trimEnd()), 'the verdict is on the screen');
            assert.deepEqual(elsewhere, [], 'requests for another host');
            assert.deepEqual(errors, [], 'errors on the page');
        } finally {
            await page.close();
        }
    });
}

test('a game played on the buttons, one tap a number, reaches its verdict', async () => {
    const { lines, transcript } = await goldenGame(goldenDir, 'draw');
    const numbers = lines.flatMap((line) => line.trim().split(/\s+/));
    assert.ok(numbers.every((number) => /^[0-4]$/.test(number)));
    const { page, elsewhere, errors } = await openPage(site.browser.browser, site.server.url, {
        clock: 1000,
    });
    try {
        await playTranscript(page, numbers, transcript, async (number) => {
            await page.click(`#keys button[data-key^="${number}"]`);
        });
        assert.equal(await statusText(page), '경기가 끝났습니다. 비겼습니다.');
        assert.ok((await screenRows(page)).includes('비겼습니다.'), 'the verdict is on the screen');
        assert.deepEqual(elsewhere, [], 'requests for another host');
        assert.deepEqual(errors, [], 'errors on the page');
    } finally {
        await page.close();
    }
});
