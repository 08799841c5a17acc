// The browser build's figures: what a phone downloads (each file of
// build-web/ raw, gzip and brotli; the sprite sheets as they are), and the frame time in Chromium as a phone
// (the game's step with its draw list, and the canvas drawing it), beside the
// step alone in the page for the native scene benchmark's figure.
// Usage: node bench/web_bench.mjs [build-web]   (make web first)
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const site = path.resolve(process.argv[2] || path.join(root, "build-web"));
const require = createRequire(path.join(root, "tests/web/package.json"));
const puppeteer = require("puppeteer-core");

function sizes() {
  const rows = [];
  // What the page fetches: the build's list, the list itself and the worker
  // (a folder built before may hold files no page of this build asks for).
  const listed = Object.keys(JSON.parse(fs.readFileSync(path.join(site, "files.json"), "utf8")));
  for (const name of [...listed, "files.json", "sw.js"]) {
    const b = fs.readFileSync(path.join(site, name));
    // A PNG or a WOFF2 is compressed already: servers send it as it is.
    const packed = name.endsWith(".png") || name.endsWith(".woff2");
    rows.push([name, b.length, packed ? b.length : zlib.gzipSync(b, { level: 9 }).length,
               packed ? b.length : zlib.brotliCompressSync(b).length]);
  }
  rows.sort((a, b) => b[1] - a[1]);
  const kb = (n) => (n / 1024).toFixed(1).padStart(8) + " KB";
  console.log("file".padEnd(32) + "raw".padStart(11) + "gzip".padStart(11) + "brotli".padStart(11));
  const total = [0, 0, 0];
  for (const [name, ...n] of rows) {
    console.log(name.padEnd(32) + n.map(kb).join(""));
    n.forEach((v, i) => (total[i] += v));
  }
  console.log("what a phone downloads".padEnd(32) + total.map(kb).join(""));
}

// What the page holds, in MB: the proportional share (PSS) of the busiest
// renderer of this browser (the game's tab; the blank first tab and the
// helpers hold little) and of its GPU process, read from /proc (Linux only).
function pageMemory(browserPid) {
  if (!browserPid || !fs.existsSync("/proc/self/smaps_rollup")) return null;
  const parentOf = (pid) => Number(/^PPid:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"))[1]);
  let renderer = 0, gpu = 0;
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const type = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, "utf8"))?.[1];
      if (type !== "renderer" && type !== "gpu-process") continue;
      // This browser's: its child, or its zygote's.
      let up = parentOf(pid);
      if (up !== browserPid) up = parentOf(up);
      if (up !== browserPid) continue;
      const mb = Number(/^Pss:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"))[1]) / 1024;
      if (type === "renderer") renderer = Math.max(renderer, mb);
      else gpu += mb;
    } catch {
      // A process that ended meanwhile holds nothing.
    }
  }
  return { renderer, gpu };
}

// Frames a second over ten seconds (or `ms`) of the page's own frames: the
// median and the rate 95% of frames beat; and the game's own work a frame (median).
const framesFor = (page, ms = 10000) => page.evaluate(async (ms) => {
  const c = window.corsairCove;
  c.stats.samples.length = 0;
  const gaps = [];
  let last = performance.now(), taps = 0;
  const until = last + ms;
  await new Promise((done) => {
    const frame = (now) => {
      gaps.push(now - last);
      last = now;
      if (++taps % 15 === 0) c.drive(JSON.stringify({ cmd: "tap", path: "World/Islands/Island1/Island" }));
      if (now < until) requestAnimationFrame(frame);
      else done();
    };
    requestAnimationFrame(frame);
});
  gaps.shift();
  const fps = gaps.map((g) => 1000 / g).sort((a, b) => a - b);
  const step = c.stats.samples.map((s) => s[0] + s[1]).sort((a, b) => a - b);
  return { median: fps[Math.floor(fps.length / 2)], low: fps[Math.floor(fps.length * 0.05)],
           work: step[Math.floor(step.length / 2)], frames: gaps.length };
}, ms);

// A player in the middle of the game, as far as the page's driver can set
// one up: level 40, the tutorials over, the first island's three ships
// bought, then a minute of play with the island tapped.
async function midGameSave(page) {
  await page.evaluate(() => {
    const drive = (o) => JSON.parse(window.corsairCove.drive(JSON.stringify(o)));
    const set = (key, value) => drive({ cmd: "set_pref", key, type: "int", value });
    set("Level", 40);
    set("ShipTutorial", 0);
    set("BonusTutorial", 1);
    for (const ship of ["Sloop", "Brig", "BlackPearl"]) set(ship + "_shipExist", 1);
    drive({ cmd: "restart" });
    for (let i = 0; i < 60; i++) {
      drive({ cmd: "tap", path: "World/Islands/Island1/Island" });
      drive({ cmd: "step", seconds: 1 });
    }
  });
}

// The goal's figures: 30 s of the page's own frames on the mid-game save at
// pixel ratio 3 with the CPU slowed 4x: frames a second, the main thread's
// busy time a frame (Chromium's own count of its tasks), the renderer
// drawing, and the page's memory after.
async function goalFigures(page, pid) {
  await midGameSave(page);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  const before = await busy();
  const slow = await framesFor(page, 30000);
  const mainThread = ((await busy()) - before) * 1000 / slow.frames;
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  const heap = (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "JSHeapUsedSize").value;
  await cdp.detach();
  return { slow, mainThread, heap: heap / 1048576, memory: pageMemory(pid),
           renderer: await page.evaluate(() => window.corsairCove.renderer) };
}


// What the sea's motion costs in the page, with the system asking for no
// less motion, then for reduced motion (the still screen of a save whose
// player has not chosen): the step alone over 600 frames in one call (µs a
// frame), and 600 of the page's own frames, the step with its draw list and
// the canvas drawing it (means: the page's clock reads to 0.1 ms).
async function motionCost(page) {
  const cost = {};
  for (const [name, value] of [["in motion", "no-preference"], ["still", "reduce"]]) {
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value }]);
    cost[name] = await page.evaluate(async () => {
      const c = window.corsairCove;
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      const t0 = performance.now();
      c.drive(JSON.stringify({ cmd: "step", seconds: 10 }));
      const stepOnly = ((performance.now() - t0) / 600) * 1000;
      c.stats.samples.length = 0;
      await new Promise((done) => {
        const wait = () => (c.stats.samples.length >= 600 ? done() : requestAnimationFrame(wait));
        requestAnimationFrame(wait);
      });
      const mean = (k) => c.stats.samples.reduce((sum, s) => sum + s[k], 0) / c.stats.samples.length;
      return [stepOnly, mean(0), mean(1)];
    });
  }
  await page.emulateMediaFeatures([]);
  return cost;
}

async function frames() {
  const server = spawn("python3", [path.join(root, "scripts/serve-web.py"), site],
                       { env: { ...process.env, PORT: "0", COVE_SERVE_QUIET: "1" }, stdio: ["ignore", "pipe", "inherit"] });
  const address = await new Promise((resolve) => server.stdout.on("data", (c) => {
    const m = /localhost:(\d+)/.exec(String(c));
    if (m) resolve(`http://127.0.0.1:${m[1]}/`);
  }));
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "cove-bench-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", userDataDir, args });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: "" });
    await page.goto(`${address}?seed=7&clock=${encodeURIComponent("03/07/2026 12:00:00")}&no-offline`);
    await page.waitForFunction(() => window.corsairCove?.stats.frames > 0);
    const pid = browser.process()?.pid;
    const memoryAtStart = pageMemory(pid);
    const result = await page.evaluate(async () => {
      const c = window.corsairCove;
      const drive = (o) => JSON.parse(c.drive(JSON.stringify(o)));
      // A minute of play with the island tapped, so ships and coins are about.
      for (let i = 0; i < 60; i++) {
        drive({ cmd: "tap", path: "World/Islands/Island1/Island" });
        drive({ cmd: "step", seconds: 1 });
      }
      // The step alone: ten seconds of 60 fps frames in one call.
      const t0 = performance.now();
      drive({ cmd: "step", seconds: 10 });
      const stepOnly = (performance.now() - t0) / 600;
      c.stats.samples.length = 0;
      await new Promise((done) => {
        const wait = () => (c.stats.samples.length >= 600 ? done() : requestAnimationFrame(wait));
        requestAnimationFrame(wait);
      });
      const pick = (k) => c.stats.samples.map((s) => s[k]).sort((a, b) => a - b);
      const median = (v) => v[Math.floor(v.length / 2)], p95 = (v) => v[Math.floor(v.length * 0.95)];
      const step = pick(0), draw = pick(1);
      return { stepOnly, step: [median(step), p95(step)], draw: [median(draw), p95(draw)] };
    });
    // Twenty seconds more of the page's own frames with the island tapped,
    // the ships' and coins' pictures coming and going: what the page holds then.
    await page.evaluate(async () => {
      const c = window.corsairCove;
      const until = performance.now() + 20000;
      while (performance.now() < until) {
        c.drive(JSON.stringify({ cmd: "tap", path: "World/Islands/Island1/Island" }));
        await new Promise((done) => setTimeout(done, 250));
      }
    });
    const memoryAfter = pageMemory(pid);
    // Ten seconds of the page's own frames (the island tapped now and then),
    // timed between animation frames: as it is, then on a mid-range phone
    // (the CPU slowed 4x).
    const full = await framesFor(page);
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    const slow = await framesFor(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    const motion = await motionCost(page);
    const ms = (v) => v.toFixed(3) + " ms";
    const result2fps = (s) => `${s.median.toFixed(1)} / ${s.low.toFixed(1)}`;
    console.log(`step alone (60 fps frames, in the page):       ${ms(result.stepOnly)}`);
    console.log(`frame: step + draw list, median / 95th:        ${ms(result.step[0])} / ${ms(result.step[1])}`);
    console.log(`frame: canvas drawing (1170 x 2532), median / 95th: ${ms(result.draw[0])} / ${ms(result.draw[1])}`);
    const mb = (v) => (v === null ? "not measured (no /proc)" :
      `${(v.renderer + v.gpu).toFixed(1)} MB (renderer ${v.renderer.toFixed(1)}, GPU process ${v.gpu.toFixed(1)})`);
    console.log(`frames a second, median / 95% of frames above:  ${result2fps(full)}`);
    for (const [name, [alone, step, draw]] of Object.entries(motion)) {
      console.log(`the sea ${name.padEnd(9)}: step alone ${alone.toFixed(1)} µs, frame step / drawing (means) ${ms(step)} / ${ms(draw)}`);
    }
    console.log(`CPU slowed 4x: frames a second, median / 95%:   ${result2fps(slow)}`);
    console.log(`CPU slowed 4x: the game's step and drawing, median: ${ms(slow.work)}`);
    console.log(`page memory (PSS), at the first frame:         ${mb(memoryAtStart)}`);
    console.log(`page memory (PSS), after 80 s of play:         ${mb(memoryAfter)}`);
    const goal = await goalFigures(page, pid);
    console.log(`drawn by:                                      ${goal.renderer}`);
    console.log(`mid-game, CPU slowed 4x, 30 s: frames a second, median / 95%: ${result2fps(goal.slow)}`);
    console.log(`mid-game, CPU slowed 4x: main thread busy a frame: ${ms(goal.mainThread)}` +
                ` (the game's step and drawing calls: ${ms(goal.slow.work)})`);
    console.log(`mid-game: page memory (PSS) after:             ${mb(goal.memory)}; JS heap ${goal.heap.toFixed(1)} MB`);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

if (!fs.existsSync(path.join(site, "corsair-cove.wasm"))) {
  console.error(`${site}/corsair-cove.wasm is missing: run make web first`);
  process.exit(1);
}
sizes();
await frames();
