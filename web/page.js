// The page around the game: loading bar, full-screen button, the first gesture that lets sound play.
"use strict";
(function () {
  var canvas = document.getElementById("canvas");
  var fill = document.getElementById("loading-fill");
  var text = document.getElementById("loading-text");
  var loading = document.getElementById("loading");

  window.Module = {
    canvas: canvas,
    // The loader reports "Downloading data... (done/total)".
    setStatus: function (status) {
      var parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
      if (parts) fill.style.width = (100 * parts[1] / parts[2]) + "%";
      if (status) text.textContent = status.replace(/\s*\(.*\)/, "").replace("Downloading data...", "Loading the boards\u2026");
    },
    onFirstFrame: function () {
      loading.hidden = true;
      window.velnaFirstFrameMs = performance.now();
    },
    printErr: function (line) { console.warn(line); }
  };

  function gesture() {
    if (window.Module.calledRun && window.Module._VelnaGesture) window.Module._VelnaGesture();
    else return;  // not started yet: the next press tries again
    ["pointerdown", "keydown", "touchend"].forEach(function (name) {
      window.removeEventListener(name, gesture, true);
    });
  }
  ["pointerdown", "keydown", "touchend"].forEach(function (name) {
    window.addEventListener(name, gesture, true);
  });

  // A phone's board is landscape: full screen turns it that way where the browser lets a page say so.
  function landscape() {
    if (screen.orientation && screen.orientation.lock) {
      screen.orientation.lock("landscape").catch(function () {});
    }
  }

  document.getElementById("fullscreen").addEventListener("click", function () {
    var stage = document.getElementById("stage");
    var request = stage.requestFullscreen || stage.webkitRequestFullscreen;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (request) {
      var entered = request.call(stage);
      if (entered && entered.then) entered.then(landscape, function () {});
    }
    canvas.focus();
  });
})();
