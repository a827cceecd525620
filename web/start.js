// Before the page's module runs, and in place of it when it cannot: a page
// whose scripts did not load, or failed as they ran, says so and ends with
// its keys off; it names the reason when it was opened from a file, where
// most browsers refuse to load modules. A failed download is heard on the
// script; a module cut short or with an error in it is an error of the
// window, and no later than when the document is parsed, the page's module
// has either begun (and settles the page itself) or never will.
(function () {
    const main = document.querySelector('main');
    const status = document.getElementById('status');
    const script = document.getElementById('page-script');
    const texts = {
        fromFile: '파일로 연 페이지에서는 게임을 할 수 없습니다. 웹 서버에 올려서 열어 주세요.',
        notLoaded: '페이지의 스크립트를 불러오지 못해 게임을 할 수 없습니다.',
        broken: '페이지의 스크립트에 오류가 있어 게임을 할 수 없습니다. 페이지를 다시 열어 주세요.',
    };
    const begun = () => 'begun' in main.dataset;

    function fail(text) {
        if (begun() || main.dataset.state === 'over') return;
        status.textContent = text;
        for (const button of document.querySelectorAll('#keys button')) button.disabled = true;
        main.dataset.state = 'over';
        stop();
    }

    const notLoaded = () => fail(location.protocol === 'file:' ? texts.fromFile : texts.notLoaded);
    const broken = () => fail(texts.broken);

    function stop() {
        script.removeEventListener('error', notLoaded);
        window.removeEventListener('error', broken);
        window.removeEventListener('unhandledrejection', broken);
    }

    script.addEventListener('error', notLoaded);
    window.addEventListener('error', broken);
    window.addEventListener('unhandledrejection', broken);
    // The page's module says it has begun; from then on it is its own.
    main.addEventListener('begun', stop, { once: true });
})();
