// Soft keyboards and input methods, through Chromium's DevTools protocol
// (so in Chromium only): text inserted as a soft keyboard inserts it, an
// Android keyboard's keyCode 229 before its input, and a Korean input method
// composing a syllable each give the line that keys give, with nothing
// doubled.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';

import { nextRead, openPage, siteInBrowser, terminalText } from './browser.mjs';

const site = siteInBrowser();
const browserOf = () => (site.browser ?? site.chromium).browser;
let opened;

async function open() {
    opened = await openPage(browserOf(), site.server.url);
    const session = await opened.page.createCDPSession();
    await nextRead(opened.page, 0);
    return { page: opened.page, session };
}

afterEach(async () => {
    if (!opened) return;
    const { page, errors, elsewhere } = opened;
    opened = undefined;
    await page.close();
    assert.deepEqual(elsewhere, [], 'requests for another host');
    assert.deepEqual(errors, [], 'errors on the page');
});

const reads = (page) => page.$eval('main', (main) => Number(main.dataset.reads));

// The key that Android's keyboards send for whatever they type.
const unidentified = { windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229, key: 'Unidentified', code: '' };

async function enterAndWait(page) {
    const count = await reads(page);
    await page.keyboard.press('Enter');
    await nextRead(page, count);
}

// Lets the terminal take in what its text area was given.
const settled = (page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));

test('text inserted by a soft keyboard gives the same line as keys', async () => {
    const { page, session } = await open();
    await session.send('Input.insertText', { text: '1' });
    await settled(page);
    await session.send('Input.insertText', { text: ' 2' });
    await settled(page);
    await enterAndWait(page);
    const text = await terminalText(page);
    assert.ok(text.endsWith('1번째 숫자 : 1 2\n2번째 숫자 : 3번째 숫자 : '), JSON.stringify(text.slice(-60)));
});

test('an Android keyboard\'s keyCode 229 and its input give each digit once', async () => {
    const { page, session } = await open();
    for (const digit of ['3', '4']) {
        await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...unidentified });
        await session.send('Input.insertText', { text: digit });
        await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...unidentified });
        await settled(page);
    }
    await enterAndWait(page);
    const text = await terminalText(page);
    assert.ok(text.endsWith('1번째 숫자 : 34\n2번째 숫자 : '), JSON.stringify(text.slice(-60)));
});

test('a Korean input method composes a syllable into the line once, with the numeric keyboard asked for', async () => {
    const { page, session } = await open();
    assert.deepEqual(await page.$eval('.xterm-helper-textarea', (area) =>
        [area.getAttribute('inputmode'), area.getAttribute('enterkeyhint')]), ['numeric', 'send']);
    await page.keyboard.type('5');
    for (const step of ['ㅇ', '야']) {
        await session.send('Input.imeSetComposition', { text: step, selectionStart: 1, selectionEnd: 1 });
        await settled(page);
    }
    await session.send('Input.insertText', { text: '야' });
    await settled(page);
    await page.keyboard.type('6');
    const count = await reads(page);
    await page.keyboard.press('Enter');
    await nextRead(page, count);
    const text = await terminalText(page);
    // 5 is the first number; the syllable is no number, which the game says.
    assert.ok(text.includes('1번째 숫자 : 5야6\n'), JSON.stringify(text.slice(-120)));
    assert.equal(text.split('야6').length, 2, 'the syllable is in the line once');
});
