// Snapshots of the page: comparing two field by field (positions and velocities, trigonometry from two
// different C libraries, may differ in their last digits; every other field must be equal), and reading
// the game in play.
"use strict";

const kNearFields = new Set(["pos", "velocity"]);
const kTolerance = 1e-4;

function near(a, b) {
  return Math.abs(a - b) <= kTolerance * Math.max(1, Math.abs(a), Math.abs(b));
}

// The path of each difference, with both values ("board.grid[3]: 1 here, 0 there").
function differences(want, got, path = "", loose = false, out = []) {
  if (typeof want === "number" && typeof got === "number") {
    if (want !== got && !(loose && near(want, got))) out.push(`${path}: ${want} in sim, ${got} in the page`);
  } else if (Array.isArray(want) && Array.isArray(got)) {
    if (want.length !== got.length) {
      out.push(`${path}: ${want.length} entries in sim, ${got.length} in the page`);
    } else {
      want.forEach((item, i) => differences(item, got[i], `${path}[${i}]`, loose, out));
    }
  } else if (want && got && typeof want === "object" && typeof got === "object") {
    for (const key of new Set([...Object.keys(want), ...Object.keys(got)])) {
      const where = path ? `${path}.${key}` : key;
      if (!(key in got)) out.push(`${where}: missing in the page`);
      else if (!(key in want)) out.push(`${where}: only in the page`);
      else differences(want[key], got[key], where, loose || kNearFields.has(key), out);
    }
  } else if (JSON.stringify(want) !== JSON.stringify(got)) {
    out.push(`${path}: ${JSON.stringify(want)} in sim, ${JSON.stringify(got)} in the page`);
  }
  return out;
}

// The game in play, as sim would print it: an expression for the page to evaluate.
const kPlaySnapshot = `JSON.parse(Module.ccall("VelnaPlaySnapshot", "string", [], []))`;

// Waits for the help page a fresh profile opens on a board, and closes it with Enter.
async function closeHelp(page, timeoutMs) {
  await page.waitFor(`${kPlaySnapshot}.panels.help`, timeoutMs, "the help page");
  await page.key("Enter");
}

module.exports = {differences, kPlaySnapshot, closeHelp};
