// A whole game heard and not seen, in each engine: with screen-reader mode
// on, each pitch is told as one sentence that agrees with the console's
// transcript of that game, the prompts it waits at are told once, no
// announcement reads a picture, and the focus goes where a listener looks
// for it. With the mode off, the page tells nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
    checkedPages, gameOver, goldenDir, goldenGame, nextRead, siteInBrowser, statusText,
} from './browser.mjs';
import { boardsOf, expectedSentence, pitchSentence } from './spoken.mjs';

const site = siteInBrowser();
const open = checkedPages(site);

// Everything the page's live regions have said since the page began to
// listen: the log of the game, then the status line, in the order said.
function listen(page) {
    return page.evaluate(() => {
        window.heard = [];
        const hear = (records) => {
            for (const record of records) {
                for (const node of record.addedNodes) {
                    const text = node.textContent.trim();
                    if (text !== '') window.heard.push(text);
                }
            }
        };
        for (const id of ['announcements', 'status']) {
            new MutationObserver(hear).observe(document.getElementById(id), { childList: true, subtree: true });
        }
    });
}

const heard = (page) => page.evaluate(() => window.heard.splice(0));
const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.className);
const reads = (page) => page.$eval('main', (main) => Number(main.dataset.reads));

test('a whole game told in sentences, each as the transcript has it, and no picture read out', async () => {
    const { lines, transcript } = await goldenGame(goldenDir, 'win');
    const { page } = await open({ clock: 20261218 * 1000 + 999 });
    await nextRead(page, 0);
    await listen(page);
    await page.click('#screen-reader');
    assert.equal(await focused(page), 'screen-reader', 'the box keeps the focus when ticked');
    // Where the game stands, for whoever just began to listen.
    const [start] = await heard(page);
    assert.ok(start.startsWith('야구게임입니다. '), start);
    assert.ok(start.endsWith(' 1회 초 플레이어 공격입니다. 3개의 숫자를 입력합니다. (0~4) 1번째 숫자'), start);
    // The terminal's own live region, which would read out its output,
    // pictures and all, is kept quiet; its rows are there to be read.
    assert.deepEqual(await page.$$eval('#terminal [aria-live]:not([aria-live="off"])',
        (regions) => regions.map((region) => region.className)), []);
    assert.ok(await page.$$eval('#terminal [role="listitem"]', (rows) => rows.length) > 0);
    // The game's input comes next in the tab order.
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'xterm-helper-textarea');
    const told = [];
    for (const line of lines) {
        const count = await reads(page);
        // In screen-reader mode Tab goes on to the next control, as a
        // listener expects, instead of into the line: a space is a blank too.
        await page.keyboard.type(line.replace(/\t/g, ' '));
        await page.keyboard.press('Enter');
        const { state } = await nextRead(page, count);
        const said = await heard(page);
        told.push(...said);
        if (state === 'over') break;
        // Each wait tells what is new and ends with the prompt it waits at,
        // unless the line was blank, when the game waits at the same one.
        if (line.trim() === '') {
            assert.deepEqual(said, [], `after a blank line: ${said}`);
        } else {
            assert.equal(said.length, 1, `one announcement a wait, after ${JSON.stringify(line)}: ${said}`);
            assert.match(said[0], /(^| )[123]번째 숫자$/);
        }
    }
        await gameOver(page);
    told.push(...await heard(page));
    const all = told.join(' ');
    assert.deepEqual(all.match(pitchSentence), boardsOf(transcript).map(expectedSentence));
    assert.doesNotMatch(all, /\*|[↙↖↘↗]|home/);
    assert.ok(all.includes('숫자를 입력해 주세요. 1번째 숫자'), 'a line that is not a number');
    // The status line tells the verdict, last, and 새 게임 takes the focus.
    assert.equal(told.at(-1), '경기가 끝났습니다. 플레이어가 승리하였습니다.');
    assert.equal(await statusText(page), told.at(-1));
    assert.equal(await focused(page), 'new-game');
});

test('with screen-reader mode off, the page tells nothing of the game', async () => {
    const { page } = await open({ clock: 999 });
    await nextRead(page, 0);
    await listen(page);
    for (const line of ['1 2 3', '4', '0 0']) {
        const count = await reads(page);
        await page.keyboard.type(line);
        await page.keyboard.press('Enter');
        await nextRead(page, count);
    }
    assert.deepEqual(await heard(page), []);
    assert.equal(await page.$$eval('#announcements > *', (said) => said.length), 0);
    // Turned off again, the mode leaves the terminal as it was.
    await page.click('#screen-reader');
    await page.click('#screen-reader');
    assert.equal(await page.$$eval('.xterm-accessibility', (trees) => trees.length), 0);
});
