// What a screen reader should hear of a pitch, worked out from the console's
// transcript alone: the tests of the narration and of the page's
// screen-reader mode hold what is told to it.

export const pitchPrompt = '3개의 숫자를 입력합니다. (0~4) \n';

// The board of every pitch, read from the transcript by where its lines
// stand: the play's messages, then the board of fixed lines.
export function boardsOf(transcript) {
    return transcript.split(pitchPrompt).slice(1).map((block) => {
        // A line that was not a number got a notice and its prompt again.
        const lines = block.split('\n').map((line) => line.replace(/^([123]번째 숫자 : )+/, ''));
        const at = lines.findIndex((line) => /^\d+회 [초말] $/.test(line));
        const total = (row) => row.trim().split(' * ').at(-1).replace(' *', '');
        return {
            messages: lines.slice(0, at - 1).map((line) => line.trim())
                .filter((line) => line !== '숫자를 입력해 주세요.'),
            inning: lines[at].trim(),
            player: total(lines[at + 4]),
            computer: total(lines[at + 6]),
            second: lines[at + 9].trim() === '1',
            third: lines[at + 12].startsWith('1'),
            first: lines[at + 12].endsWith('1'),
            count: lines[at + 17].trim().split(' '),
        };
    });
}

const playNames = {
    '*** Home run ***': '홈런', '축하합니다.': null, '안타': '안타', '스트라이크': '스트라이크',
    '삼진 아웃!': '삼진 아웃', '볼': '볼', '포볼!': '포볼', '플라이 아웃': '플라이 아웃', '파울': '파울',
};

export function expectedSentence({ messages, inning, player, computer, first, second, third, count }) {
    const play = messages.map((message) => playNames[message]).filter((name) => name !== null).join(', ');
    const bases = [[first, '1루'], [second, '2루'], [third, '3루']].filter(([on]) => on).map(([, name]) => name);
    const runners = bases.length === 0 ? '주자 없음' : `주자 ${bases.join(' ')}`;
    const [balls, strikes, outs] = count;
    return `${play}, ${inning}, 플레이어 ${player}점 컴퓨터 ${computer}점, ${runners}, ` +
        `볼 ${balls} 스트라이크 ${strikes} 아웃 ${outs}.`;
}

// A pitch's sentence, wherever it stands in what was told.
export const pitchSentence = new RegExp('(홈런|안타|스트라이크|볼|플라이 아웃|파울)(, 삼진 아웃|, 포볼)?, ' +
    '\\d+회 [초말], 플레이어 -?\\d+점 컴퓨터 -?\\d+점, 주자 [^,]+, 볼 \\d 스트라이크 \\d 아웃 \\d\\.', 'g');
