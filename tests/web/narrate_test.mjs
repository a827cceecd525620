// What a screen reader hears of a game, with no browser: the golden games'
// transcripts read by the narration, each pitch one sentence that agrees
// with the board the console printed, and none of the pictures read out.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { ended, hear, newNarration, recap, waiting } from '../../web/narrate.mjs';
import { boardsOf, expectedSentence, pitchPrompt, pitchSentence } from './spoken.mjs';

const golden = process.env.YAGU_GOLDEN_DIR ??
    path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'golden');
const transcriptOf = (name) => readFile(path.join(golden, `${name}.utf8.out`), 'utf8');

// Everything told of a transcript fed in pieces of the given sizes, in turn.
function tellAll(transcript, sizes = [transcript.length]) {
    const narration = newNarration();
    for (let at = 0, piece = 0; at < transcript.length; ++piece) {
        const size = sizes[piece % sizes.length];
        hear(narration, transcript.slice(at, at + size));
        at += size;
    }
    return { narration, told: ended(narration) };
}


for (const name of ['tour', 'win', 'draw']) {
    test(`the ${name} game: one sentence a pitch, as its board shows it, and no picture read out`, async () => {
        const transcript = await transcriptOf(name);
        const { narration, told } = tellAll(transcript);
        const expected = boardsOf(transcript).map(expectedSentence);
        const sentences = told.match(pitchSentence);
        assert.equal(sentences.length, transcript.split(pitchPrompt).length - 1, 'one sentence a pitch');
        assert.deepEqual(sentences, expected);
        // The pictures' characters are never told: no frame, arrow or corner.
        assert.doesNotMatch(told, /\*|[↙↖↘↗]|home|b s o/);
        // The title's rules, the eighteen headers and the closing lines are.
        assert.ok(told.startsWith('야구게임입니다. 공격자는 0~4사이의 수 3개를 고를 수 있습니다. '), told.slice(0, 80));
        assert.ok(told.includes('3개가 같을 때, 홈런 2개가 같을 때, 안타 1개가 같을 때, 순서대로 스트라이크, 볼, 플라이 0개가 같을 때, 파울 '));
        const headers = told.match(/\d+회 [초말] 플레이어 (공격|수비)입니다\./g);
        assert.deepEqual(headers, transcript.match(/\d+회 [초말] 플레이어 (공격|수비)입니다\./g));
        assert.equal(headers.length, 18);
        assert.equal(told.match(/3out이 되었습니다\./g).length, 18);
        // The verdict is the page's to tell, in its status line.
        const verdict = transcript.trimEnd().split('\n').at(-1).trim();
        assert.equal(narration.verdict, verdict);
        assert.ok(!told.includes(verdict));
        // Output in pieces of any size tells the same.
        assert.equal(tellAll(transcript, [1, 7, 2, 13, 3]).told, told);
    });
}

test('the plays as sentences: a home run with the bases loaded, a strikeout, a walk', async () => {
    const transcript = await transcriptOf('tour');
    const { told } = tellAll(transcript);
    const cases = [
        '홈런, 1회 초, 플레이어 0점 컴퓨터 1점, 주자 없음, 볼 0 스트라이크 0 아웃 0.',
        '안타, 1회 초, 플레이어 0점 컴퓨터 1점, 주자 1루, 볼 0 스트라이크 0 아웃 0.',
        '스트라이크, 삼진 아웃, ',
        '볼, 포볼, ',
    ];
    for (const sentence of cases) assert.ok(told.includes(sentence), sentence);
});

test('the game waits: what is new, and the prompt it waits at, told once', () => {
    const narration = newNarration();
    hear(narration, '1회 초 플레이어 공격입니다. \n\n3개의 숫자를 입력합니다. (0~4) \n1번째 숫자 : ');
    assert.equal(waiting(narration), '1회 초 플레이어 공격입니다. 3개의 숫자를 입력합니다. (0~4) 1번째 숫자');
    // A blank line keeps the game waiting at the same prompt: nothing new.
    assert.equal(waiting(narration), '');
    // A line that is not a number: the notice, and the prompt again.
    hear(narration, '숫자를 입력해 주세요. \n1번째 숫자 : ');
    assert.equal(waiting(narration), '숫자를 입력해 주세요. 1번째 숫자');
    // A prompt the game went past without waiting is not told; the one it
    // waits at is, however its text came in pieces.
    hear(narration, '2번째 숫자 : 3번');
    hear(narration, '째 숫자 : ');
    assert.equal(waiting(narration), '3번째 숫자');
    // Before the first pitch, all that was told is where the game stands.
    assert.equal(recap(narration),
        '1회 초 플레이어 공격입니다. 3개의 숫자를 입력합니다. (0~4) 숫자를 입력해 주세요. 3번째 숫자');
    hear(narration, '파울 \n\n1회 초 \n');
    assert.equal(waiting(narration), '');
    assert.equal(ended(narration), '');
});

test('a reader who comes in mid-game hears the last pitch and the prompt', async () => {
    const transcript = await transcriptOf('draw');
    const narration = newNarration();
    const second = transcript.indexOf(pitchPrompt, transcript.indexOf(pitchPrompt) + 1);
    hear(narration, `${transcript.slice(0, second)}${pitchPrompt}1번째 숫자 : `);
    const [first] = boardsOf(transcript.slice(0, second));
    assert.equal(recap(narration), `${expectedSentence(first)} 3개의 숫자를 입력합니다. (0~4) 1번째 숫자`);
    assert.equal(recap(newNarration()), '');
});

test('a notice the game writes when it stops is told as it is written', () => {
    const narration = newNarration();
    hear(narration, '3개의 숫자를 입력합니다. (0~4) \n1번째 숫자 : 2번째 숫자 : \n입력이 끝나 게임을 중단합니다. \n');
    assert.equal(ended(narration), '3개의 숫자를 입력합니다. (0~4) 입력이 끝나 게임을 중단합니다.');
});
