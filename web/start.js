// Before the page's module runs, and in place of it when it cannot: a page
// whose scripts did not load says so, and names the reason when it was
// opened from a file, where most browsers refuse to load modules.
(function () {
    const main = document.querySelector('main');
    const status = document.getElementById('status');
    document.getElementById('page-script').addEventListener('error', function () {
        status.textContent = location.protocol === 'file:'
            ? '파일로 연 페이지에서는 게임을 할 수 없습니다. 웹 서버에 올려서 열어 주세요.'
            : '페이지의 스크립트를 불러오지 못해 게임을 할 수 없습니다.';
        main.dataset.state = 'over';
    });
})();
