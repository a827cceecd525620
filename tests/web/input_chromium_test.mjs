// Soft keyboards and input methods, through Chromium's DevTools protocol
// (so in Chromium only): text inserted as a soft keyboard inserts it, an
// Android keyboard's keyCode 229 before its input, and a Korean input method
// composing a syllable each give the line that keys give, with nothing
// doubled, and a line break inserted as text ends the line.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { checkedPages, nextRead, siteInBrowser, terminalText } from './browser.mjs';

const site = siteInBrowser();
const openChecked = checkedPages(site);

async function open() {
    const { page } = await openChecked();
    const session = await page.createCDPSession();
    await nextRead(page, 0);
    return { page, session };
}

const reads = (page) => page.$eval('main', (main) => Number(main.dataset.reads));

// The key that Android's keyboards send for whatever they type.
const unidentified = { windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229, key: 'Unidentified', code: '' };

async function enterAndWait(page) {
    const count = await reads(page);
    await page.keyboard.press('Enter');
    await nextRead(page, count);
}

// Waits until the line the cursor is on ends with text: what was inserted
// has reached the game's line and been echoed.
async function echoed(page, text) {
    await page.waitForFunction((expected) => {
        const buffer = window.yagu.terminal.buffer.active;
        const line = buffer.getLine(buffer.baseY + buffer.cursorY)?.translateToString(true) ?? '';
        return line.endsWith(expected);
    }, { polling: 50, timeout: 15000 }, text).catch(async () => {
        const shown = (await terminalText(page)).split('\n').at(-1);
        throw new Error(`the line never showed ${JSON.stringify(text)}: it is ${JSON.stringify(shown)}`);
    });
}

// Waits until the input method's composition shows text.
async function composing(page, text) {
    await page.waitForFunction((expected) =>
        document.querySelector('.composition-view')?.textContent === expected,
    { polling: 50, timeout: 15000 }, text).catch(() => {
        throw new Error(`the composition never showed ${JSON.stringify(text)}`);
    });
}

test('text inserted by a soft keyboard gives the same line as keys', async () => {
    const { page, session } = await open();
    await session.send('Input.insertText', { text: '1' });
    await echoed(page, ': 1');
    await session.send('Input.insertText', { text: ' 2' });
    await echoed(page, ': 1 2');
    await enterAndWait(page);
    const text = await terminalText(page);
    assert.ok(text.endsWith('1번째 숫자 : 1 2\n2번째 숫자 : 3번째 숫자 : '), JSON.stringify(text.slice(-60)));
});

test('a line break inserted with the text, or alone, hands the line over as Enter does', async () => {
    const { page, session } = await open();
    let count = await reads(page);
    await session.send('Input.insertText', { text: '1 2 3\n' });
    await nextRead(page, count);
    assert.ok((await terminalText(page)).includes('1번째 숫자 : 1 2 3\n'), 'the line with its line break');
    await session.send('Input.insertText', { text: '4' });
    await echoed(page, ': 4');
    count = await reads(page);
    await session.send('Input.insertText', { text: '\n' });
    await nextRead(page, count);
    const text = await terminalText(page);
    assert.ok(text.endsWith('1번째 숫자 : 4\n2번째 숫자 : '), JSON.stringify(text.slice(-60)));
});

test('an Android keyboard\'s keyCode 229 and its input give each digit once', async () => {
    const { page, session } = await open();
    for (const [digit, line] of [['3', ': 3'], ['4', ': 34']]) {
        await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...unidentified });
        await session.send('Input.insertText', { text: digit });
        await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...unidentified });
        await echoed(page, line);
    }
    await enterAndWait(page);
    const text = await terminalText(page);
    assert.ok(text.endsWith('1번째 숫자 : 34\n2번째 숫자 : '), JSON.stringify(text.slice(-60)));
});

// The steps of a soft keyboard's key, as a busy phone may space them out.
const softKeySteps = {
    down: (session) => session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...unidentified }),
    up: (session) => session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...unidentified }),
    // Runs after every timer the page set before it with no delay, such as
    // one set on the key to look at the text area a moment later.
    later: (session, page) => page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0))),
    // The soft keyboard's Backspace, a deletion in the text area.
    delete: (session, page) => page.evaluate(() => document.execCommand('delete')),
};

test('an Android keyboard\'s input is taken once however late it comes, and its Backspace takes a digit back', async () => {
    const { page, session } = await open();
    const keys = [
        [['down', 'later', '1', 'up'], ': 1'],
        [['down', 'up', 'later', '2'], ': 12'],
        [['down', 'later', 'delete', 'up'], ': 1'],
        [['down', '3', 'later', 'up'], ': 13'],
    ];
    for (const [steps, line] of keys) {
        for (const step of steps) {
            await (softKeySteps[step] ?? ((to) => to.send('Input.insertText', { text: step })))(session, page);
        }
        await echoed(page, line);
    }
    await enterAndWait(page);
    const text = await terminalText(page);
    assert.ok(text.endsWith('1번째 숫자 : 13\n2번째 숫자 : '), JSON.stringify(text.slice(-60)));
});

test('a Korean input method composes a syllable into the line once, with the numeric keyboard asked for', async () => {
    const { page, session } = await open();
    assert.deepEqual(await page.$eval('.xterm-helper-textarea', (area) =>
        [area.getAttribute('inputmode'), area.getAttribute('enterkeyhint')]), ['numeric', 'send']);
    await page.keyboard.type('5');
    await echoed(page, ': 5');
    for (const step of ['ㅇ', '야']) {
        await session.send('Input.imeSetComposition', { text: step, selectionStart: 1, selectionEnd: 1 });
        await composing(page, step);
    }
    await session.send('Input.insertText', { text: '야' });
    await echoed(page, ': 5야');
    await page.keyboard.type('6');
    await echoed(page, ': 5야6');
    const count = await reads(page);
    await page.keyboard.press('Enter');
    await nextRead(page, count);
    const text = await terminalText(page);
    // 5 is the first number; the syllable is no number, which the game says.
    assert.ok(text.includes('1번째 숫자 : 5야6\n'), JSON.stringify(text.slice(-120)));
    assert.equal(text.split('야6').length, 2, 'the syllable is in the line once');
});
