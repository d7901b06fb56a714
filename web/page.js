// The page around the game: its texts in the player's language, the loading bar, the notes, full
// screen on a phone, the focus that gives the game the keys, the first gesture that lets sound play,
// and the offline copy.
"use strict";
(function () {
  var canvas = document.getElementById("canvas");
  var stage = document.getElementById("stage");
  var fill = document.getElementById("loading-fill");
  var text = document.getElementById("loading-text");
  var loading = document.getElementById("loading");
  var fullscreen = document.getElementById("fullscreen");

  // The page's own words; what the game's sheets already say (the rules, "How to play") comes from
  // them, through sheet-texts.js.
  var kTexts = {
    en: {
      shared: "The link to this level is in the address bar and on the clipboard: {0}",
      shareFailed: "This browser could not make a link to the level.",
      fullscreen: "Full screen",
      loading: "Loading the boards\u2026",
      starting: "Starting\u2026",
      canvas: "Velna Torvik 3D: the game. Arrow keys steer, Tab leaves it.",
      howSteer: "Steer the cutter with the arrow keys or WASD, a gamepad, or a swipe on a phone.",
      howKeys: "Esc or P pauses. Tab takes the keys off the game, and back. Your progress stays in this browser.",
      noWebGl: "This browser gives the page no WebGL 2, so the game cannot draw here. " +
               "A current Chrome, Firefox, Safari or Edge can.",
      noRenderer: "The game's renderer does not start in this browser: {0}",
      noStorage: "This browser keeps nothing for this page (a private window?): your progress lasts until " +
                 "the page is closed.",
      noLevel: "There is no level \u201c{0}\u201d: pick one on level select.",
      noFiles: "The game's files did not load; try reloading the page."
    },
    ru: {
      shared: "Ссылка на этот уровень — в адресной строке и в буфере обмена: {0}",
      shareFailed: "Этот браузер не смог создать ссылку на уровень.",
      fullscreen: "Во весь экран",
      loading: "Загружаем поля\u2026",
      starting: "Запуск\u2026",
      canvas: "Velna Torvik 3D: игра. Стрелки управляют, Tab выводит из игры.",
      howSteer: "Ведите резак стрелками или WASD, геймпадом или свайпом на телефоне.",
      howKeys: "Esc или P — пауза. Tab уводит клавиши из игры и обратно. Прогресс хранится в этом браузере.",
      noWebGl: "Этот браузер не даёт странице WebGL 2, и игра не может здесь рисовать. " +
               "Подойдёт свежий Chrome, Firefox, Safari или Edge.",
      noRenderer: "Графика игры не запускается в этом браузере: {0}",
      noStorage: "Этот браузер ничего не сохраняет для страницы (приватное окно?): прогресс продержится, " +
                 "пока страница открыта.",
      noLevel: "Уровня \u00ab{0}\u00bb нет: выберите уровень в списке.",
      noFiles: "Файлы игры не загрузились; попробуйте обновить страницу."
    },
    fr: {
      shared: "Le lien vers ce niveau est dans la barre d\u2019adresse et le presse-papiers : {0}",
      shareFailed: "Ce navigateur n\u2019a pas pu créer de lien vers le niveau.",
      fullscreen: "Plein écran",
      loading: "Chargement des plateaux\u2026",
      starting: "Démarrage\u2026",
      canvas: "Velna Torvik 3D : le jeu. Les flèches pilotent, Tab en sort.",
      howSteer: "Pilotez le découpeur avec les flèches ou WASD, une manette, ou en glissant le doigt sur un téléphone.",
      howKeys: "Échap ou P : pause. Tab retire les touches au jeu, et les lui rend. Votre progression reste dans ce navigateur.",
      noWebGl: "Ce navigateur ne donne pas WebGL 2 à la page : le jeu ne peut pas s\u2019afficher ici. " +
               "Un Chrome, Firefox, Safari ou Edge récent le peut.",
      noRenderer: "L\u2019affichage du jeu ne démarre pas dans ce navigateur : {0}",
      noStorage: "Ce navigateur ne garde rien pour cette page (fenêtre privée ?) : votre progression dure " +
                 "jusqu\u2019à la fermeture de la page.",
      noLevel: "Il n\u2019y a pas de niveau \u00ab\u00a0{0}\u00a0\u00bb : choisissez-en un dans la liste.",
      noFiles: "Les fichiers du jeu ne se sont pas chargés ; rechargez la page."
    },
    es: {
      shared: "El enlace a este nivel está en la barra de direcciones y en el portapapeles: {0}",
      shareFailed: "Este navegador no pudo crear un enlace al nivel.",
      fullscreen: "Pantalla completa",
      loading: "Cargando los tableros\u2026",
      starting: "Iniciando\u2026",
      canvas: "Velna Torvik 3D: el juego. Las flechas guían, Tab sale de él.",
      howSteer: "Guía el cortador con las flechas o WASD, un mando, o deslizando el dedo en un teléfono.",
      howKeys: "Esc o P pausa. Tab quita las teclas al juego y se las devuelve. Tu progreso se guarda en este navegador.",
      noWebGl: "Este navegador no da WebGL 2 a la página, así que el juego no puede dibujarse aquí. " +
               "Un Chrome, Firefox, Safari o Edge actual sí puede.",
      noRenderer: "Los gráficos del juego no arrancan en este navegador: {0}",
      noStorage: "Este navegador no guarda nada de esta página (¿una ventana privada?): tu progreso dura " +
                 "hasta que cierres la página.",
      noLevel: "No existe el nivel \u00ab{0}\u00bb: elige uno en la lista.",
      noFiles: "Los archivos del juego no se cargaron; prueba a recargar la página."
    },
    pt: {
      shared: "O link desta fase está na barra de endereços e na área de transferência: {0}",
      shareFailed: "Este navegador não conseguiu criar um link para a fase.",
      fullscreen: "Tela cheia",
      loading: "Carregando os tabuleiros\u2026",
      starting: "Iniciando\u2026",
      canvas: "Velna Torvik 3D: o jogo. As setas guiam, Tab sai dele.",
      howSteer: "Guie o cortador com as setas ou WASD, um controle, ou deslizando o dedo no celular.",
      howKeys: "Esc ou P pausa. Tab tira as teclas do jogo e as devolve. Seu progresso fica neste navegador.",
      noWebGl: "Este navegador não dá WebGL 2 à página, então o jogo não pode ser desenhado aqui. " +
               "Um Chrome, Firefox, Safari ou Edge atual pode.",
      noRenderer: "Os gráficos do jogo não iniciam neste navegador: {0}",
      noStorage: "Este navegador não guarda nada desta página (uma janela privada?): seu progresso dura " +
                 "até a página ser fechada.",
      noLevel: "Não existe a fase \u201c{0}\u201d: escolha uma na lista.",
      noFiles: "Os arquivos do jogo não carregaram; tente recarregar a página."
    }
  };
  // The sheets' columns by the page's language codes.
  var kSheetColumns = {en: "english", ru: "russian", fr: "french", es: "spanish", pt: "portuguese"};

  // The first of the browser's languages the page speaks, else English.
  function pickLanguage() {
    var asked = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (var i = 0; i < asked.length; ++i) {
      var code = String(asked[i] || "").toLowerCase().split("-")[0];
      if (kTexts[code]) return code;
    }
    return "en";
  }
  var language = pickLanguage();
  var sheets = window.velnaSheetTexts || {};

  function say(key, value) {
    var line = kTexts[language][key] || kTexts.en[key];
    if (line === undefined && sheets[key]) line = sheets[key][kSheetColumns[language]];
    return String(line).replace("{0}", value || "");
  }

  document.documentElement.lang = language;
  Array.prototype.forEach.call(document.querySelectorAll("[data-text]"), function (element) {
    element.textContent = say(element.getAttribute("data-text"));
  });
  canvas.setAttribute("aria-label", say("canvas"));

  // Notes that the game cannot draw take the loading box, in place of the bar; the others sit on the stage.
  var kInsteadOfGame = {noWebGl: true, noRenderer: true, noFiles: true};
  function note(key, value) {
    if (kInsteadOfGame[key]) {
      text.textContent = say(key, value);
      text.hidden = false;
      loading.querySelector(".bar").hidden = true;
      loading.hidden = false;
      loading.classList.add("stopped");
      return;
    }
    var line = document.getElementById("note");
    line.textContent = say(key, value);
    line.hidden = false;
  }
  window.velnaPage = {note: note, language: language};
  document.getElementById("note").addEventListener("click", function () { this.hidden = true; });

  // A browser without WebGL 2 downloads nothing; one that has it but gives the canvas no context (a
  // blocked GPU) hears so from the game. Asking for a context here would start the GPU before the
  // download, and hold it up by as long.
  if (!window.WebGL2RenderingContext) {
    note("noWebGl");
    return;
  }

  text.textContent = say("loading");
  text.hidden = false;
  loading.querySelector(".bar").hidden = false;

  window.Module = {
    canvas: canvas,
    // The loader reports "Downloading data... (done/total)", then "Running...".
    setStatus: function (status) {
      if (loading.classList.contains("stopped")) return;
      var parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
      if (parts) fill.style.width = (100 * parts[1] / parts[2]) + "%";
      if (status) text.textContent = /^Downloading/.test(status) ? say("loading") : say("starting");
    },
    onFirstFrame: function () {
      loading.hidden = true;
      window.velnaFirstFrameMs = performance.now();
      keepOffline();
      if (!document.activeElement || document.activeElement === document.body) canvas.focus();
    },
    // The game's log says "[info]" for news that is no trouble.
    print: function (line) { console.info(line); },
    printErr: function (line) { if (/^\[info\]/.test(line)) console.info(line); else console.warn(line); }
  };

  // Taps and clicks on the stage give the game the keys; the game's own handlers keep the browser
  // from moving the focus itself.
  stage.addEventListener("pointerdown", function () { canvas.focus({preventScroll: true}); }, true);

  function fullscreenApi() {
    return document.fullscreenEnabled || document.webkitFullscreenEnabled;
  }
  function inFullscreen() {
    return document.fullscreenElement || document.webkitFullscreenElement;
  }
  // A phone's board is landscape: in full screen it turns that way where the browser lets a page say so.
  function landscape() {
    if (screen.orientation && screen.orientation.lock) {
      screen.orientation.lock("landscape").catch(function () {});
    }
  }
  function enterFullscreen() {
    var request = stage.requestFullscreen || stage.webkitRequestFullscreen;
    if (!fullscreenApi() || !request) return;
    var entered = request.call(stage);
    if (entered && entered.then) entered.then(landscape, function () {});
  }

  // On a phone the stage already fills the window; the first tap asks for the whole screen as well.
  var phone = window.matchMedia("(pointer: coarse)");
  function gesture(event) {
    if (!window.Module.calledRun || !window.Module._VelnaGesture) return;  // not started: the next press tries
    window.Module._VelnaGesture();
    if (phone.matches && event.type !== "keydown" && !inFullscreen()) enterFullscreen();
    ["pointerdown", "keydown", "touchend"].forEach(function (name) {
      window.removeEventListener(name, gesture, true);
    });
  }
  ["pointerdown", "keydown", "touchend"].forEach(function (name) {
    window.addEventListener(name, gesture, true);
  });

  fullscreen.hidden = !fullscreenApi();
  fullscreen.addEventListener("click", function () {
    if (inFullscreen()) (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    else enterFullscreen();
    canvas.focus();
  });

  // A second visit starts from the copy the service worker keeps, with no network. It is made once the
  // game is up, so it never holds up the first frame, from the files the browser has just loaded.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("service-worker.js").catch(function (error) {
      console.info("velna-torvik: no offline copy:", error && error.message);
    });
  }

  var game = document.createElement("script");
  game.src = "velna-torvik.js";
  game.async = true;
  document.body.appendChild(game);
})();
