// What a screen reader hears of a game, free of the page: the game's output
// read as it comes and told in Korean sentences instead of its pictures.
// Each pitch becomes one sentence (the play, the inning and half, both
// sides' runs, the runners by base, the count); the title's rules, the
// half-inning headers, the prompts and the game's notices are told as they
// are written, without their frames. The state is a value its caller owns.

// A number prompt, written with no line feed; the player types after it.
const promptPattern = /^([123])번째 숫자 : /;
const inningPattern = /^(\d+)회 (초|말)$/;
const verdicts = ['플레이어가 승리하였습니다.', '컴퓨터가 승리하였습니다.', '비겼습니다.'];

// The game's play messages, as a sentence names them.
const plays = new Map([
    ['*** Home run ***', '홈런'],
    ['안타', '안타'],
    ['스트라이크', '스트라이크'],
    ['삼진 아웃!', '삼진 아웃'],
    ['볼', '볼'],
    ['포볼!', '포볼'],
    ['플라이 아웃', '플라이 아웃'],
    ['파울', '파울'],
]);
// What follows every home run, whoever hit it: the play says it all.
const cheer = '축하합니다.';

export function newNarration() {
    return {
        pending: '',       // output not read yet: a line or a prompt still coming
        told: [],          // sentences not handed to the reader yet
        prompt: null,      // the number prompt the game stands at, once written
        promptTold: false, // whether that prompt was told
        plays: [],         // the messages of the pitch being played
        board: null,       // the board being read, from its inning line on
        since: [],         // what was told from the last pitch's sentence on
        verdict: '',       // the game's verdict, once written
    };
}

function tell(narration, sentence) {
    narration.told.push(sentence);
    narration.since.push(sentence);
}

function runnersOf(bases) {
    const taken = ['1루', '2루', '3루'].filter((name, index) => bases[index]);
    return taken.length === 0 ? '주자 없음' : `주자 ${taken.join(' ')}`;
}

function pitchSentence(narration, board, [balls, strikes, outs]) {
    const play = narration.plays.join(', ');
    narration.plays = [];
    return `${play}, ${board.inning}회 ${board.half}, 플레이어 ${board.player}점 컴퓨터 ${board.computer}점, ` +
        `${runnersOf(board.bases)}, 볼 ${balls} 스트라이크 ${strikes} 아웃 ${outs}.`;
}

const lastNumber = (row) => row.match(/(-?\d+) \*$/)?.[1] ?? '?';

// One line of the board: the score rows, the field's corners and, last,
// the count, which ends the board and tells the pitch.
function readBoardLine(narration, line) {
    const board = narration.board;
    if (line.startsWith('* p *')) {
        board.player = lastNumber(line);
    } else if (line.startsWith('* c *')) {
        board.computer = lastNumber(line);
    } else if (/^[01]$/.test(line)) {
        board.bases[1] = line === '1';                 // the top corner: second
    } else if (/^[01] +[01]$/.test(line)) {
        board.bases[2] = line.startsWith('1');         // the left corner: third
        board.bases[0] = line.endsWith('1');           // the right corner: first
    } else if (/^-?\d+ -?\d+ -?\d+$/.test(line)) {
        const sentence = pitchSentence(narration, board, line.split(' '));
        narration.since = [];
        tell(narration, sentence);
        narration.board = null;
    }
}

// A title line inside its frame, as a sentence: "3개가 같을 때 = 홈런" says
// its equals sign as a pause.
function titleSentence(line) {
    return line.replace(/^\*|\*$/g, '').trim().replace(/ = /g, ', ');
}

function readLine(narration, text) {
    const line = text.trim();
    if (narration.board) {
        readBoardLine(narration, line);
        return;
    }
    const inning = line.match(inningPattern);
    if (line === '' || line === cheer || /^\*+$/.test(line)) return;
    if (inning) {
        narration.board = {
            inning: inning[1], half: inning[2], player: '?', computer: '?', bases: [false, false, false],
        };
    } else if (plays.has(line)) {
        narration.plays.push(plays.get(line));
    } else if (verdicts.includes(line)) {
        // The page's status line says how the game ended.
        narration.verdict = line;
    } else if (line.startsWith('*') && line.endsWith('*')) {
        const sentence = titleSentence(line);
        if (sentence !== '') tell(narration, sentence);
    } else {
        // A half-inning's header, the pitch's prompt, the closing line of a
        // half, a notice.
        tell(narration, line);
    }
}

// Reads the game's output, in pieces of any size.
export function hear(narration, text) {
    narration.pending += text;
    for (;;) {
        const prompt = narration.pending.match(promptPattern);
        if (prompt) {
            narration.pending = narration.pending.slice(prompt[0].length);
            narration.prompt = `${prompt[1]}번째 숫자`;
            narration.promptTold = false;
            continue;
        }
        const end = narration.pending.indexOf('\n');
        if (end < 0) return;
        readLine(narration, narration.pending.slice(0, end));
        narration.pending = narration.pending.slice(end + 1);
        // A line after the prompt means the game went on past it.
        narration.prompt = null;
    }
}

function takeTold(narration) {
    const told = narration.told;
    narration.told = [];
    return told;
}

// The game waits for a line: what is new since the last time, with the
// prompt it waits at (once), as one text for the reader; '' if nothing is.
export function waiting(narration) {
    const told = takeTold(narration);
    if (narration.prompt && !narration.promptTold) {
        told.push(narration.prompt);
        narration.promptTold = true;
    }
    return told.join(' ');
}

// The game ended: what it wrote since the last wait.
export function ended(narration) {
    return takeTold(narration).join(' ');
}

// Where the game stands, for a reader who just came in: the last pitch and
// what came after it (before the first pitch, all from the title on), and
// the prompt the game waits at.
export function recap(narration) {
    const told = [...narration.since];
    if (narration.prompt) told.push(narration.prompt);
    return told.join(' ');
}
