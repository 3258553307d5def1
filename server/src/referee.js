// The turn referee of one match. It knows whose turn it is and runs the clocks; it never looks
// at the physics. Seats are 1 and 2, taken from the connection, never from a message.
import { checkSettled, checkShot, checkSnapshot } from "./messages.js";
import { Deadline } from "./deadline.js";

const other = (seat) => (seat === 1 ? 2 : 1);
const sameReport = (a, b) => a.hash === b.hash && a.next === b.next && a.winner === b.winner;

export class Referee {
  phase = "waiting"; // waiting | aiming | settling | resync | over
  turn = 0;
  toMove = 1;
  shot = null;
  resyncs = 0;
  #reports = {};
  #away = new Set();
  #rules;
  #out;
  #deadline;

  /** out: { broadcast(type, msg), sendTo(seat, type, msg), finished(winner, reason) }. */
  constructor(rules, out, clock) {
    this.#rules = rules;
    this.#out = out;
    this.#deadline = new Deadline(clock);
  }

  get paused() {
    return this.#away.size > 0;
  }

  start() {
    this.#beginTurn(1, 1);
  }

  /** Returns null when the message was taken, or the reason it was refused. */
  shoot(seat, message) {
    const checked = checkShot(message, this.#rules.geometry);
    if (checked.error) return checked.error;
    const refusal = this.#refuseUnlessAiming(seat, checked.value.turn);
    if (refusal) return refusal;
    this.shot = { ...checked.value, seat };
    this.phase = "settling";
    this.#reports = {};
    this.#out.broadcast("shot", this.shot);
    this.#deadline.start(this.#seconds("settleSeconds"), () => this.#stalled());
    return null;
  }

  settled(seat, message) {
    const checked = checkSettled(message);
    if (checked.error) return checked.error;
    if (this.phase !== "settling") return "not-settling";
    if (checked.value.turn !== this.turn) return "stale-turn";
    if (this.#reports[seat]) return "already-reported";
    this.#reports[seat] = checked.value;
    if (this.#reports[1] && this.#reports[2] && !this.paused) this.#judgeSettle();
    return null;
  }

  snapshot(seat, message) {
    const checked = checkSnapshot(message, this.#rules.limits);
    if (checked.error) return checked.error;
    if (this.phase !== "resync") return "no-resync-asked";
    if (seat !== this.shot.seat) return "not-the-shooter";
    if (checked.value.turn !== this.turn) return "stale-turn";
    if (this.paused) return "paused";
    const { turn, hash, data } = checked.value;
    this.#out.sendTo(other(seat), "snapshot", { turn, hash, data });
    const authority = this.#reports[seat];
    this.#advance(authority.next, authority.winner);
    return null;
  }

  away(seat) {
    if (this.phase === "over" || this.phase === "waiting") return;
    this.#away.add(seat);
    this.#deadline.freeze();
    this.#out.broadcast("paused", { seat, seconds: this.#rules.clock.reconnectSeconds });
  }

  back(seat) {
    if (!this.#away.delete(seat)) return;
    this.#out.sendTo(seat, "state", this.stateFor(seat));
    this.#out.broadcast("resumed", { seat });
    if (this.paused) return;
    if (this.phase === "settling" && this.#reports[1] && this.#reports[2]) {
      this.#judgeSettle();
    } else {
      this.#deadline.resume();
    }
  }

  /** The seat did not come back in time, or left on purpose: whoever is still there wins. */
  gone(seat, reason) {
    if (this.phase === "over") return;
    this.#away.add(seat);
    const winner = this.#away.has(other(seat)) ? 0 : other(seat);
    this.#finish(winner, reason);
  }

  stateFor(seat) {
    return {
      seat,
      phase: this.phase,
      turn: this.turn,
      toMove: this.toMove,
      timeLeftMs: Math.round(this.#deadline.remainingMs()),
      shot: this.phase === "settling" || this.phase === "resync" ? this.shot : null,
      reported: Boolean(this.#reports[seat]),
      resyncs: this.resyncs,
    };
  }

  stop() {
    this.#deadline.clear();
  }

  #refuseUnlessAiming(seat, turn) {
    if (this.paused) return "paused";
    if (seat !== this.toMove) return "not-your-turn";
    if (this.phase !== "aiming") return "not-aiming";
    if (turn !== this.turn) return "stale-turn";
    return null;
  }

  #judgeSettle() {
    const shooterReport = this.#reports[this.shot.seat];
    if (sameReport(this.#reports[1], this.#reports[2])) {
      this.#advance(shooterReport.next, shooterReport.winner);
      return;
    }
    this.resyncs += 1;
    this.phase = "resync";
    this.#out.broadcast("resync", { turn: this.turn, shooter: this.shot.seat });
    this.#deadline.start(this.#seconds("resyncSeconds"), () => this.#stalled());
  }

  #advance(next, winner) {
    if (winner !== 0) {
      this.#finish(winner, "won");
      return;
    }
    this.#beginTurn(this.turn + 1, next);
  }

  #beginTurn(turn, seat) {
    this.phase = "aiming";
    this.turn = turn;
    this.toMove = seat;
    this.shot = null;
    this.#reports = {};
    const c = this.#rules.clock;
    const budget = (c.handoverSeconds + c.turnSeconds + c.graceSeconds) * 1000;
    this.#deadline.start(budget, () => this.#timeout());
    this.#out.broadcast("turn", { turn, seat, timeLeftMs: budget });
  }

  #timeout() {
    this.#out.broadcast("timeout", { turn: this.turn, seat: this.toMove });
    this.#beginTurn(this.turn + 1, other(this.toMove));
  }

  // A side that owes a report or the snapshot and sends nothing in time loses the match.
  #stalled() {
    let late;
    if (this.phase === "resync") late = [this.shot.seat];
    else late = [1, 2].filter((seat) => !this.#reports[seat]);
    const winner = late.length === 1 ? other(late[0]) : 0;
    this.#finish(winner, "stalled");
  }

  #finish(winner, reason) {
    this.phase = "over";
    this.#deadline.clear();
    this.#out.broadcast("matchOver", { winner, reason, turn: this.turn, resyncs: this.resyncs });
    this.#out.finished(winner, reason);
  }

  #seconds(name) {
    return this.#rules.clock[name] * 1000;
  }
}
