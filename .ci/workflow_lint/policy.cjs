// The hosted workflow's own rules, which actionlint cannot know: read as
// YAML, the workflow must
//   - pin every action by a 40-hex commit SHA, with its version in a comment;
//   - put no ${{ }} in a run: block, where a value would become shell code;
//   - give the workflow contents: read alone, and write only to the release
//     job's contents;
//   - run on pushes to main and to v* tags;
//   - cancel no run on main or a tag, and let no release run cancel another:
//     the concurrency groups are evaluated for two runs of each event;
//   - run the release job on v* tags alone, after every other job passed;
//   - upload, in the job whose output names it, an artifact of the name that
//     output gives, one per run attempt, of the files that .ci/release
//     publishes, and fail an upload of no files;
//   - build and test in the Windows job (its workflow preset's steps);
//   - run the Linux job in the image that the Dockerfile DOCKERFILE names in
//     its FROM, for Dependabot to keep current, and name it so to its gates
//     step (POINT_LIST_IMAGE), for the zip's build record;
//   - run every gate of .ci/run in one step, going on past a failure
//     (.ci/run --keep-going, whose behaviour its own checks hold).
// Prints each broken rule and exits 1 on any.
//
// node policy.cjs WORKFLOW.yml CMakePresets.json DOCKERFILE
"use strict";
const fs = require("node:fs");
const YAML = require("yaml");

const [workflowPath, presetsPath, dockerfilePath] = process.argv.slice(2);
if (!dockerfilePath) {
  console.error("usage: node policy.cjs WORKFLOW.yml CMakePresets.json DOCKERFILE");
  process.exit(2);
}
const text = fs.readFileSync(workflowPath, "utf8");
const workflow = YAML.parse(text);
const presets = JSON.parse(fs.readFileSync(presetsPath, "utf8"));
const broken = [];
const rule = (ok, message) => {
  if (!ok) broken.push(message);
};
const jobs = Object.entries(workflow.jobs || {});
const steps = (job) => job.steps || [];

// ---- GitHub's expressions, as far as this workflow uses them ----
// Literals, context paths, ! == != && || and parentheses, and the functions
// below; && and || give an operand, as GitHub's do.
function evaluate(source, context) {
  const tokens = [];
  const lexer = /\s*(?:(\d+)|'((?:[^']|'')*)'|(==|!=|&&|\|\||!|\(|\)|,)|([A-Za-z_][\w.-]*))/y;
  while (source.slice(lexer.lastIndex).trim() !== "") {
    const at = lexer.lastIndex;
    const m = lexer.exec(source);
    if (!m || lexer.lastIndex === at) throw new Error(`cannot read the expression '${source}'`);
    if (m[1] !== undefined) tokens.push({ value: Number(m[1]) });
    else if (m[2] !== undefined) tokens.push({ value: m[2].replace(/''/g, "'") });
    else if (m[3] !== undefined) tokens.push({ op: m[3] });
    else tokens.push({ name: m[4] });
  }
  let i = 0;
  const peek = (op) => tokens[i] && tokens[i].op === op;
  const expect = (op) => {
    if (!peek(op)) throw new Error(`expected '${op}' in '${source}'`);
    i += 1;
  };
  const functions = {
    format: (f, ...args) => f.replace(/\{(\d+)\}/g, (_, n) => String(args[n])),
    startsWith: (a, b) => String(a).toLowerCase().startsWith(String(b).toLowerCase()),
    endsWith: (a, b) => String(a).toLowerCase().endsWith(String(b).toLowerCase()),
    contains: (a, b) => String(a).toLowerCase().includes(String(b).toLowerCase()),
    success: () => true,
  };
  const primary = () => {
    const t = tokens[i++];
    if (!t) throw new Error(`'${source}' ends early`);
    if ("value" in t) return t.value;
    if (t.op === "(") {
      const v = or();
      expect(")");
      return v;
    }
    if (t.op === "!") return !primary();
    if (t.name in { true: 1, false: 1, null: 1 }) return JSON.parse(t.name);
    if (peek("(")) {
      i += 1;
      const args = [];
      while (!peek(")")) {
        args.push(or());
        if (!peek(")")) expect(",");
      }
      i += 1;
      if (!functions[t.name]) throw new Error(`no function ${t.name}() here, in '${source}'`);
      return functions[t.name](...args);
    }
    return t.name.split(".").reduce((v, key) => (v == null ? null : v[key]), context);
  };
  const equal = (a, b) =>
    typeof a === "string" && typeof b === "string" ? a.toLowerCase() === b.toLowerCase() : a === b;
  const comparison = () => {
    let v = primary();
    while (peek("==") || peek("!=")) {
      const op = tokens[i++].op;
      const w = primary();
      v = op === "==" ? equal(v, w) : !equal(v, w);
    }
    return v;
  };
  // operands(next, op, pick): next's values joined by op, left to right.
  const operands = (next, op, pick) => () => {
    let v = next();
    while (peek(op)) {
      i += 1;
      v = pick(v, next());
    }
    return v;
  };
  const and = operands(comparison, "&&", (v, w) => (v ? w : v));
  const or = operands(and, "||", (v, w) => (v ? v : w));
  const v = or();
  if (i !== tokens.length) throw new Error(`cannot read the end of '${source}'`);
  return v;
}
// A YAML value with ${{ }} in it: the expression's own value when it is one
// whole, else the text with each expression's value in its place.
function value(field, context) {
  if (typeof field !== "string") return field;
  const whole = field.match(/^\s*\$\{\{(.*)\}\}\s*$/s);
  if (whole && !whole[1].includes("}}")) return evaluate(whole[1], context);
  return field.replace(/\$\{\{(.*?)\}\}/gs, (_, e) => String(evaluate(e, context)));
}
// An if: is an expression with or without its ${{ }}.
const condition = (field, context) =>
  Boolean(value(/\$\{\{/.test(String(field)) ? field : `\${{ ${field} }}`, context));

// Two runs of each event, as GitHub's contexts give them.
const runs = [];
for (const [event, ref, extra] of [
  ["push", "refs/heads/main", {}],
  ["push", "refs/tags/v1.0", {}],
  ["pull_request", "refs/pull/7/merge", { pull_request: { number: 7 } }],
]) {
  for (let twice = 0; twice < 2; twice += 1) {
    const id = String(1000 + runs.length);
    runs.push({ github: { workflow: workflow.name, event_name: event, ref, run_id: id, event: extra } });
  }
}
const pushes = runs.filter((r) => r.github.event_name === "push");
const tagged = runs.filter((r) => r.github.ref.startsWith("refs/tags/"));

// ---- Pins ----
text.split("\n").forEach((line, n) => {
  const m = line.match(/^\s*(?:-\s+)?uses:\s*(\S+)(.*)$/);
  if (m) {
    rule(/^[\w.-]+\/[\w./-]+@[0-9a-f]{40}$/.test(m[1]) && /^\s+#\s*v\d+(\.\d+)*\s*$/.test(m[2]),
      `line ${n + 1}: '${m[1]}' is not pinned by a 40-hex commit SHA with '# vVERSION' beside it`);
  }
});

// ---- No expression in a run: block ----
for (const [id, job] of jobs) {
  for (const step of steps(job)) {
    rule(!(step.run || "").includes("${{"),
      `job ${id}, step '${step.name || step.id || step.run}': a run: block holds \${{ }}; ` +
        "pass the value in env: instead");
  }
}

// ---- Permissions ----
rule(JSON.stringify(workflow.permissions) === JSON.stringify({ contents: "read" }),
  `the workflow's permissions are ${JSON.stringify(workflow.permissions)}, not { contents: read }`);
const releaseJobs = jobs.filter(([, job]) => job.permissions && job.permissions.contents === "write");
rule(releaseJobs.length === 1, `${releaseJobs.length} jobs may write contents, not the release job alone`);
for (const [id, job] of jobs) {
  const writes = typeof job.permissions === "string" ? [job.permissions]
    : Object.entries(job.permissions || {}).filter(([, v]) => v === "write").map(([k]) => k);
  rule(writes.every((w) => w === "contents") && !writes.includes("write-all"),
    `job ${id} may write ${writes.join(", ")}`);
}

// ---- Triggers ----
const push = (workflow.on || {}).push || {};
rule((push.branches || []).includes("main"), "a push to main does not run the workflow");
rule((push.tags || []).includes("v*"), "a push of a v* tag does not run the workflow");
for (const filter of ["branches-ignore", "tags-ignore", "paths", "paths-ignore"]) {
  rule(!(filter in push), `the push trigger filters by ${filter}`);
}

// ---- Concurrency ----
// A group with cancel-in-progress cancels its running run; any group keeps
// one pending run, cancelling the older, so a run on main or a tag needs a
// group of its own, but for the release job's, whose runs wait their turn.
const concurrency = (where, c, releases) => {
  if (c === undefined) return;
  const group = typeof c === "string" ? c : c.group;
  const cancels = typeof c === "string" ? false : c["cancel-in-progress"];
  for (const r of releases ? tagged : pushes) {
    rule(!value(cancels, r), `${where} cancels the running ${r.github.ref} run in its group`);
  }
  if (releases) return;
  const groups = runs.map((r) => value(group, r));
  pushes.forEach((r) => {
    const g = value(group, r);
    rule(groups.filter((h) => h === g).length === 1,
      `${where} puts the ${r.github.ref} run ${r.github.run_id} in the group '${g}' with another ` +
        "run, whose newer run would cancel it while it waits");
  });
};
concurrency("the workflow", workflow.concurrency, false);

// ---- The release job ----
for (const [id, job] of releaseJobs) {
  concurrency(`job ${id}`, job.concurrency, true);
  const others = jobs.map(([other]) => other).filter((other) => other !== id);
  const needs = [].concat(job.needs || []);
  rule(others.every((o) => needs.includes(o)), `job ${id} does not wait for ${others.join(" and ")}`);
  rule(job.if !== undefined, `job ${id} has no if:, so it runs for every event`);
  rule(!/\b(always|failure|cancelled)\(/.test(job.if || ""),
    `job ${id} does not run on its needs' success alone`);
  for (const r of runs) {
    const starts = job.if !== undefined && condition(job.if, r);
    rule(starts === tagged.includes(r), `job ${id} ${starts ? "runs" : "does not run"} for ${r.github.event_name} ` +
      `of ${r.github.ref}`);
  }
}
for (const [id, job] of jobs.filter(([, job]) => !releaseJobs.some(([, r]) => r === job))) {
  concurrency(`job ${id}`, job.concurrency, false);
}

// ---- The artifact ----
// upload-artifact's inputs, as its action.yml declares them.
const uploadInputs = ["name", "path", "if-no-files-found", "retention-days", "compression-level",
  "overwrite", "include-hidden-files"];
const uploads = [];
for (const [id, job] of jobs) {
  for (const step of steps(job)) {
    if (/^actions\/upload-artifact@/.test(step.uses || "")) uploads.push([id, job, step]);
  }
}
rule(uploads.length === 1, `${uploads.length} steps upload an artifact, not one`);
for (const [id, job, step] of uploads) {
  const w = step.with || {};
  for (const input of Object.keys(w)) {
    rule(uploadInputs.includes(input), `job ${id} gives upload-artifact the unknown input '${input}'`);
  }
  rule(w["if-no-files-found"] === "error", `job ${id}'s upload of no files does not fail`);
  // What .ci/release publishes, each file as gate windows leaves it.
  const paths = String(w.path || "").split("\n").filter(Boolean).sort();
  const published = ["zip", "zip.sha256", "buildinfo"]
    .map((end) => `build/windows-x86/point_list_demo-*-win32.${end}`);
  rule(JSON.stringify(paths) === JSON.stringify(published.sort()),
    `job ${id} uploads ${paths.join(", ")}, not ${published.join(", ")}`);
  const outputs = Object.entries(job.outputs || {}).filter(([, v]) => v === w.name);
  rule(outputs.length === 1, `job ${id} uploads '${w.name}', a name that none of its outputs gives`);
  const named = String(w.name).match(/^\$\{\{\s*steps\.([\w-]+)\.outputs\.name\s*\}\}$/);
  const maker = named && steps(job).find((s) => s.id === named[1]);
  rule(maker && /name=\S*\$\{?GITHUB_RUN_ATTEMPT\b/.test(maker.run || ""),
    `job ${id}'s artifact is not named for its run attempt ($GITHUB_RUN_ATTEMPT)`);
}

// ---- The Windows job builds and tests ----
const windowsJobs = jobs.filter(([, job]) => /^windows-/.test(String(job["runs-on"])));
rule(windowsJobs.length === 1, `${windowsJobs.length} jobs run on Windows, not one`);
for (const [id, job] of windowsJobs) {
  const workflows = steps(job).map((s) => (s.run || "").match(/^cmake --workflow --preset ([\w-]+)\s*$/))
    .filter(Boolean).map((m) => m[1]);
  const kinds = workflows.flatMap((name) =>
    ((presets.workflowPresets || []).find((p) => p.name === name) || { steps: [] }).steps.map((s) => s.type));
  rule(kinds.includes("build") && kinds.includes("test"),
    `job ${id} runs no workflow preset that builds and tests (it runs: ${workflows.join(", ") || "none"})`);
}

// ---- The Linux job's image ----
const from = fs.readFileSync(dockerfilePath, "utf8").match(/^FROM\s+(\S+)\s*$/m);
const images = jobs.map(([, job]) => job.container).filter(Boolean)
  .map((c) => (typeof c === "string" ? c : c.image));
rule(from && images.length === 1 && images[0] === from[1],
  `the jobs' images are '${images.join(", ")}', not ${dockerfilePath}'s ${from ? from[1] : "(no FROM)"}`);

// ---- The Linux job's gates step ----
const gateSteps = [];
for (const [id, job] of jobs) {
  for (const step of steps(job)) {
    if (/^bash \.ci\/run\b/.test(step.run || "")) gateSteps.push([id, job, step]);
  }
}
rule(gateSteps.length === 1, `${gateSteps.length} steps run .ci/run, not one`);
for (const [id, , step] of gateSteps) {
  rule(step.run.trim() === "bash .ci/run --keep-going",
    `job ${id}'s gates step runs '${step.run.trim()}', not every gate with --keep-going`);
  rule(from && (step.env || {}).POINT_LIST_IMAGE === from[1],
    `job ${id}'s gates step names its image '${(step.env || {}).POINT_LIST_IMAGE}', not ` +
      `${from ? from[1] : "(no FROM)"}`);
}

for (const message of broken) {
  console.log(`${workflowPath}: ${message}`);
}
if (broken.length > 0) {
  process.exit(1);
}
console.log(`${workflowPath} keeps the workflow's policy`);
