// The page's own server (web/tools/serve.py: loopback only, compressed files where the browser takes
// them) on a port the system picks, for the checks, the benchmark and the screenshots.
"use strict";
const childProcess = require("child_process");
const path = require("path");

const kServe = path.join(__dirname, "..", "tools", "serve.py");
const kPython = process.env.PYTHON || "python3";

function serve(root) {
  const child = childProcess.spawn(kPython, [kServe, root, "0"], {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    let said = "";
    child.once("error", (e) => reject(new Error(`cannot start ${kServe}: ${e.message}`)));
    child.once("exit", (code) => reject(new Error(`${kServe} exited ${code}`)));
    child.stdout.on("data", (chunk) => {
      said += chunk;
      const address = /http:\/\/127\.0\.0\.1:\d+/.exec(said);
      if (address) {
        resolve({origin: address[0], close: () => child.kill()});
      }
    });
  });
}

module.exports = {serve};
