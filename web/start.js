// Before the page's module runs, and in place of it when it cannot: a page
// opened from a file, or whose scripts did not load, says so.
(function () {
    const main = document.querySelector('main');
    const status = document.getElementById('status');
    function cannotPlay(message) {
        status.textContent = message;
        main.dataset.state = 'over';
    }
    if (location.protocol === 'file:') {
        cannotPlay('파일로 연 페이지에서는 게임을 할 수 없습니다. 웹 서버에 올려서 열어 주세요.');
        return;
    }
    document.getElementById('page-script').addEventListener('error', function () {
        cannotPlay('페이지의 스크립트를 불러오지 못해 게임을 할 수 없습니다.');
    });
})();
