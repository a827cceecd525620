// The field's arrows in the page's own font, in each engine: each is drawn
// within its two cells and carries as much ink in a cell as the letters
// around it, where the font's own were hairlines that small letters lose.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { checkedPages, nextRead, siteInBrowser } from './browser.mjs';

const site = siteInBrowser();
const open = checkedPages(site);

test('each arrow stays in its two cells with as much ink in a cell as the letters', async () => {
    const { page } = await open();
    await nextRead(page, 0);
    const ink = await page.evaluate(async () => {
        await document.fonts.ready;
        const size = 40;
        const canvas = document.createElement('canvas');
        canvas.width = 200;
        canvas.height = 80;
        const context = canvas.getContext('2d', { willReadFrequently: true });
        context.font = `${size}px "Yagu Terminal"`;
        const cell = context.measureText('0').width;
        // The inked pixels of a text drawn at x = 50, and the columns they reach.
        const measure = (text) => {
            context.clearRect(0, 0, canvas.width, canvas.height);
            context.fillStyle = '#000';
            context.fillText(text, 50, 60);
            const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
            let pixels = 0;
            let left = Infinity;
            let right = -Infinity;
            for (let at = 3; at < data.length; at += 4) {
                if (data[at] < 128) continue;
                pixels += 1;
                const x = ((at - 3) / 4) % canvas.width;
                left = Math.min(left, x);
                right = Math.max(right, x);
            }
            return { pixels, left: left - 50, right: right + 1 - 50 };
        };
        const letters = [...'01234home'].map(measure);
        return {
            cell,
            letterInk: letters.reduce((sum, letter) => sum + letter.pixels, 0) / letters.length,
            arrows: Object.fromEntries([...'↙↖↘↗'].map((arrow) => [arrow, measure(arrow)])),
        };
    });
    for (const [arrow, { pixels, left, right }] of Object.entries(ink.arrows)) {
        assert.ok(left >= 0 && right <= 2 * ink.cell, `${arrow} reaches ${left} to ${right}, its cells 0 to ${2 * ink.cell}`);
        assert.ok(pixels / 2 >= ink.letterInk, `${arrow}: ${pixels / 2} inked pixels a cell, a letter ${ink.letterInk}`);
    }
});
